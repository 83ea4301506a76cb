#pragma once

#include "app/backups/model/BackupFolders.h"
#include "app/backups/model/BackupInfo.h"
#include "app/backups/model/BackupScripts.h"
#include "platform/files/Files.h"

// The long steps of the backup operations. They use no open store, so any thread can run them, and they throw their
// failures.

/// What the user needs to hear of a failure that a full disk caused: which disk it is.
std::optional<QString> diskReason(const std::exception &error, const QString &dataPath);

/// Packs a snapshot of the store, which may be in use meanwhile, and places the archive.
BackupFile writeBackupArchive(const QString &storePath, const BackupInfo &info, const BackupFolders &folders);

/// Places a copy under the name that its description gives. A refusal that the user can understand is an
/// ApplicationError.
BackupFile importBackupArchive(const QString &archive, const QStringList &listedNames, const BackupFolders &folders);

/// A backup's database, checked and rebuilt, which waits in its work folder until it is staged or dropped.
struct CheckedRestore {
    explicit CheckedRestore(const QString &dataPath);

    TemporaryFolder folder;
    QString database;
    /// Those that the database would run on links.
    QList<StoredScript> scripts;
};

/// How far a long step has come, from 0 to 1. Called on the thread that does the step.
using Progress = std::function<void(double done)>;

/// Unpacks and checks the archive's database. The current store is not touched.
std::unique_ptr<CheckedRestore> checkRestore(const QString &archive, const QString &dataPath,
                                             const Progress &progress = {});

/// Leaves the checked database for the next start to put in place.
void stageRestore(const QString &database, const QString &dataPath);
