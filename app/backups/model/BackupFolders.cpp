/*
 * Keeps backup archives in two folders, one inside the data folder and one in the cloud container,
 * and moves files between them. Nothing is cached: both folder paths are derived and the disk is
 * read anew on each call. New archives and copies try the cloud first and stay local when that
 * yields nothing, while an explicit move to the cloud turns the same empty result into an error
 * for the user. Both ways share one helper that logs an Error and returns nothing.
 */
#include "app/backups/model/BackupFolders.h"

#include "app/backups/model/BackupInfo.h"
#include "core/application/ApplicationError.h"
#include "platform/files/Files.h"
#include "platform/text/Localized.h"

namespace {

const QString folderName = "backups.noindex";

// The file keeps its name, so moving "/a/x" into "/b" gives "/b/x". The folder is created first,
// because it may not exist before the first backup is placed.
QString moveInto(const QString &folder, const QString &file) {
    const QString destination = folder + '/' + QFileInfo(file).fileName();
    Files::createFolder(folder);
    Files::move(file, destination);
    return destination;
}

// The extension test is case-sensitive and drops whatever else lies in the folder.
QStringList backupsAmong(const QStringList &names, const QString &folder) {
    QStringList paths;
    for (const QString &name : names) {
        if (name.endsWith(backupExtension))
            paths.append(folder + '/' + name);
    }
    return paths;
}

} // namespace

QString backupWorkDirectory(const QString &dataPath) {
    return dataPath + "/backup-work";
}

void removeBackupLeftovers(const QString &dataPath) {
    // A folder that is not there counts as done. A failed removal is logged and does not stop the
    // caller.
    if (QDir folder(backupWorkDirectory(dataPath)); folder.exists() && !folder.removeRecursively())
        backupsLogger.error("failed to remove the work folder %{public}s", folder.path());
}

BackupFile BackupFile::inCloud(const QString &path) {
    return {path, true, CloudFolder::isDownloaded(path)};
}

void BackupFile::remove() const {
    // The path never names a placeholder, so for a cloud backup the item that really lies on the
    // disk is looked up first.
    const QString item = isCloudBackup ? CloudFolder::itemOnDisk(path) : path;
    try {
        Files::moveToTrash(item);
    } catch (const Error &error) {
        backupsLogger.error("failed to trash the backup. %{public}s", error);
        // This call stands outside the try, so its failure reaches the caller, unlike that of the
        // Trash.
        Files::remove(item);
    }
}

QString BackupFolders::backupsDirectory() const {
    return dataPath + '/' + folderName;
}

std::optional<QString> BackupFolders::cloudDirectory() const {
    const std::optional<QString> container = cloud.containerPath();
    return container ? std::optional(*container + "/Documents/" + folderName) : std::nullopt;
}

QList<BackupFile> BackupFolders::list() const {
    QList<BackupFile> files;
    // A folder that does not exist yet means no backups, not a failure.
    if (const QString folder = backupsDirectory(); QFileInfo::exists(folder)) {
        for (const QString &path : backupsAmong(Files::names(folder), folder))
            files.append({path});
    }
    if (const std::optional<QString> folder = cloudDirectory(); folder && QFileInfo::exists(*folder)) {
        for (const QString &path : backupsAmong(CloudFolder::names(*folder), *folder))
            files.append(BackupFile::inCloud(path));
    }
    return files;
}

BackupFile BackupFolders::placeNew(const QString &archive) const {
    // Without a container, or after a logged Error, the result is empty and the local folder is
    // the last resort; a failure there is thrown.
    if (const auto moved = moveArchiveToCloud(archive, "failed to create iCloud backup: %{public}s"))
        return *moved;
    return {moveInto(backupsDirectory(), archive)};
}

BackupFile BackupFolders::placeCopy(const QString &archive, const QString &name) const {
    // The copy is made locally first because the step to the cloud moves its file: given the
    // archive itself, it would take away the user's original. If the cloud fails, the result is
    // this local copy.
    const BackupFile copy{backupsDirectory() + '/' + name};
    Files::createFolder(backupsDirectory());
    Files::copy(archive, copy.path);
    return moveArchiveToCloud(copy.path, "failed to move backups to iCloud. %{public}s").value_or(copy);
}

BackupFile BackupFolders::moveToCloud(const BackupFile &file) const {
    if (!cloud.hasAccount()) {
        //: Backups settings alert when moving a backup to iCloud while iCloud is unavailable.
        throw ApplicationError::userError(localized("iCloud is not available for Nadrix"));
    }
    //: Backups settings alert when the iCloud backups folder cannot be used.
    const auto noAccess = ApplicationError::internalError(localized("Could not access iCloud directory"));
    // The account was checked before this, so a missing account and a missing folder give the user
    // different texts.
    const std::optional<QString> folder = cloudDirectory();
    if (!folder)
        throw noAccess;
    // moveInto would create the folder too, but a failure there would end in the general text
    // about the move instead of the one about access.
    try {
        Files::createFolder(*folder);
    } catch (const Error &error) {
        backupsLogger.error("failed to create directory for backups in iCloud. %{public}s", error);
        throw noAccess;
    }
    if (const auto moved = moveArchiveToCloud(file.path, "failed to move backup to iCloud. %{public}s"))
        return *moved;
    //: Backups settings alert.
    throw ApplicationError::internalError(localized("Failed to move backup to iCloud folder"));
}

// The format needs one placeholder for the error. Just Error is caught here; exceptions of other
// types pass through to the caller.
std::optional<BackupFile> BackupFolders::moveArchiveToCloud(const QString &archive, const char *logFormat) const {
    try {
        if (const std::optional<QString> folder = cloudDirectory())
            return BackupFile::inCloud(moveInto(*folder, archive));
    } catch (const Error &error) {
        backupsLogger.error(logFormat, error);
    }
    return std::nullopt;
}
