#pragma once

#include "platform/log/Logger.h"

inline constexpr Logger backupsLogger{"Backups"};

inline constexpr char backupExtension[] = ".nadrix-backup";

/// Where and when a backup was made.
struct BackupInfo {
    static constexpr char fileName[] = "info.json";

    QString appVersion;
    /// In seconds since 1970.
    qint64 timestamp = 0;
    /// Despite its name, the build number.
    qint64 databaseVersion = 0;
    QString hostname;

    /// For a backup made here and now.
    static BackupInfo current();
    /// Throws an Error unless all four keys are there.
    static BackupInfo decode(const QByteArray &json);
    QByteArray encode() const;
};

/// 0 for a build number that is not such an integer.
qint64 currentDatabaseVersion();

/// Always a plain name, whatever the texts hold.
QString backupFileName(const BackupInfo &info);
