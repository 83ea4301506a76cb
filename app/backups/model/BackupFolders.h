#pragma once

#include "platform/cloud/CloudFolder.h"

/// The work folders of the backup operations lie in here, inside the data folder, where only the user can read them.
QString backupWorkDirectory(const QString &dataPath);
/// Removes what operations that were killed have left behind. Call it before any operation can start.
void removeBackupLeftovers(const QString &dataPath);

/// Where a backup lies.
struct BackupFile {
    /// Never that of a placeholder.
    QString path;
    bool isCloudBackup = false;
    /// None for a local backup, and for one in the cloud folder that has gone.
    std::optional<bool> isDownloaded;

    static BackupFile inCloud(const QString &path);

    QString name() const { return path.section('/', -1); }
    /// To the Trash or, failing that, for good.
    void remove() const;
};

/// The two places where backups are kept. Everything here waits for the disk, and throws its failures.
struct BackupFolders {
    QString dataPath;
    CloudFolder cloud;

    QString backupsDirectory() const;
    /// None while there is no cloud container.
    std::optional<QString> cloudDirectory() const;

    /// The local ones first.
    QList<BackupFile> list() const;

    /// Moves a new archive to the cloud when that can take it, else to the local folder.
    BackupFile placeNew(const QString &archive) const;
    /// Copies a file to the local folder, and hands it on to the cloud when that can take it.
    BackupFile placeCopy(const QString &archive, const QString &name) const;
    /// Logs a failure, and throws the text for the user.
    BackupFile moveToCloud(const BackupFile &file) const;

private:
    /// A failure is only logged.
    std::optional<BackupFile> moveArchiveToCloud(const QString &archive, const char *logFormat) const;
};
