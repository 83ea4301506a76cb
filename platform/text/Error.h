#pragma once

#include <QStringList>

#include <stdexcept>

/// A failure that carries a sentence for people.
class Error : public std::runtime_error {
public:
    /// The private parts, such as links, are hidden wherever the description is logged.
    explicit Error(const QString &description, const QStringList &privateParts = {});

    /// "<what>: <the system's text for errorNumber>"
    static Error fromErrno(const QString &what, int errorNumber = errno);

    const QString &localizedDescription() const { return m_description; }
    const QString &publicDescription() const { return m_publicDescription; }
    /// The system's error number that it comes from, else 0.
    int errorNumber() const { return m_errorNumber; }

private:
    QString m_description;
    QString m_publicDescription;
    int m_errorNumber = 0;
};

/// The sentence of any exception, ours or a library's.
QString localizedDescription(const std::exception &error);
/// The same without its private parts.
QString publicDescription(const std::exception &error);
