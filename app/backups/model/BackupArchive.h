#pragma once

#include "app/backups/model/BackupFolders.h"
#include "app/backups/model/BackupInfo.h"

// The long steps of the backup operations. They use no open store, so any thread can run them, and they throw their
// failures.

/// Packs a snapshot of the store, which may be in use meanwhile, and places the archive.
BackupFile writeBackupArchive(const QString &storePath, const BackupInfo &info, const BackupFolders &folders);

/// Places a copy under the name that its description gives. A refusal that the user can understand is an
/// ApplicationError.
BackupFile importBackupArchive(const QString &archive, const QStringList &listedNames, const BackupFolders &folders);

/// Checks the archive's database and leaves it for the next start to put in place. The current store is not touched.
void prepareRestore(const QString &archive, const QString &dataPath);
