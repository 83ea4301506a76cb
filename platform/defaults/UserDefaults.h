#pragma once

#include <QSettings>
#include <QString>

#include <optional>

/// Small values kept under keys in an INI file. A value that is absent or of another type reads as none.
class UserDefaults {
public:
    explicit UserDefaults(const QString &path);

    /// The user's "defaults.ini", shared by all programs of the bundle.
    static UserDefaults &standard();

    /// Why the file could not be read or written; empty when nothing went wrong.
    QString problem() const;

    bool contains(const QString &key) const;
    std::optional<bool> boolean(const QString &key) const;
    std::optional<int> integer(const QString &key) const;
    std::optional<QString> string(const QString &key) const;

    /// Writes the file at once; an invalid value removes the key. After a failure, which is logged, the value still
    /// holds for this process.
    void set(const QString &key, const QVariant &value);
    /// Takes in what other programs have written since.
    void synchronize();

private:
    QSettings m_settings;
};
