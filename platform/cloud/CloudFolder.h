#pragma once

#include <QStringList>

#include <optional>

class UserDefaults;

/// The folder that the user has named in the defaults and keeps in sync with a tool of their choice. A file that the
/// tool has not fetched yet may show as a placeholder, ".<name>.icloud". Failures are thrown.
class CloudFolder {
public:
    static constexpr char defaultsKey[] = "platform.cloudFolder";

    explicit CloudFolder(UserDefaults &defaults);

    /// Whether the user has named a folder.
    bool hasAccount() const { return !m_path.isEmpty(); }
    /// None also while the folder is missing, as it is when its drive is not mounted.
    std::optional<QString> containerPath() const;

    /// The items of a folder, each under its own name and not its placeholder's.
    static QStringList names(const QString &folder);
    /// None when there is neither the file nor its placeholder.
    static std::optional<bool> isDownloaded(const QString &file);
    /// The placeholder while it stands in for the file, else the file.
    static QString itemOnDisk(const QString &file);

private:
    QString m_path;
};
