#include "app/backups/model/BackupArchive.h"

#include "app/backups/model/PendingRestore.h"
#include "app/store/LegacyImport.h"
#include "core/application/ApplicationError.h"
#include "core/model/PersistentContainer.h"
#include "core/store/GuardedFiles.h"
#include "core/store/Rows.h"
#include "core/store/StoreImport.h"
#include "platform/archive/Archive.h"
#include "platform/files/File.h"
#include "platform/files/Files.h"
#include "platform/text/Localized.h"

#include <QScopeGuard>
#include <sqlite3.h>

namespace {

const QString storeName = PersistentContainer::storeFileName;

bool isFullDisk(const std::exception &error) {
    if (const auto *database = dynamic_cast<const SQLite::Exception *>(&error))
        return (database->getErrorCode() & 0xff) == SQLITE_FULL;
    const auto *ours = dynamic_cast<const Error *>(&error);
    return ours && (ours->errorNumber() == ENOSPC || ours->errorNumber() == EDQUOT);
}

QString fullDiskReason(const QString &dataPath) {
    //: Reason shown after 'Failed to restore backup.' and with 'Failed to create a backup file.'. %@ is a folder.
    return localized("The disk that holds %@ is full.", dataPath);
}

/// The rebuilt store takes about as much room as the backup's database, which was compacted when it was packed.
void requireRoomForRebuild(const QString &database, const QString &dataPath) {
    const quint64 needed = QFileInfo(database).size() + (1 << 20), free = Files::freeSpace(QFileInfo(database).path());
    if (free < needed) {
        //: Reason shown after 'Failed to restore backup.'. The arguments are an amount such as '12 MB' and a folder.
        throw Error(localized("The restore needs %@ more room on the disk that holds %@.",
                              QLocale().formattedDataSize(qint64(needed - free)), dataPath));
    }
}

/// Compacted, since the store never is: a store whose history was deleted would otherwise carry all the room that the
/// history took, to be unpacked again by every restore.
void snapshot(const QString &storePath, const QString &destination) {
    constexpr int busyTimeoutMilliseconds = 5000;
    // Guarded, since a read marks the shared memory of the log too, and the live store's files can turn immutable.
    SQLite::Database source(QFile::encodeName(storePath).constData(), SQLite::OPEN_READONLY, busyTimeoutMilliseconds,
                            guardedFileSystem());
    // One read transaction, so links recorded meanwhile neither show up halfway nor make it start over.
    prepare(source, "VACUUM INTO ?", {destination}).exec();
}

/// What an import refuses, a restore refuses too.
void requireReadable(const BackupInfo &info) {
    if (info.databaseVersion > currentDatabaseVersion()) {
        //: Backups settings alert when importing a backup from a newer app version.
        throw ApplicationError::internalError(localized("Backup was created with a newer version of Nadrix."));
    }
}

BackupInfo decodedInfo(const std::optional<QByteArray> &json) {
    if (!json) {
        //: Backups settings alert when an imported backup has no info.json.
        throw ApplicationError::internalError(localized("Failed to read information about the backup file."));
    }
    const BackupInfo info = BackupInfo::decode(*json);
    requireReadable(info);
    return info;
}

constexpr qsizetype largestInfo = 1 << 20;

BackupInfo readInfo(const QString &archive) {
    return decodedInfo(Archive::readMember(archive, BackupInfo::fileName, largestInfo));
}

/// Of an unpacked backup. The previous major version's backups may hold the database alone, and still restore.
void checkInfo(const TemporaryFolder &folder) {
    QFile file(folder.filePath(BackupInfo::fileName));
    if (!file.exists())
        return;
    std::optional<QByteArray> json;
    if (QFileInfo(file).isFile() && file.size() <= largestInfo && file.open(QIODevice::ReadOnly))
        json = file.readAll();
    decodedInfo(json);
}

/// Such a journal ends with the journal's magic. SQLite would delete the file that it names, wherever that lies.
bool namesSuperJournal(const QString &journalPath) {
    QFile journal(journalPath);
    return journal.open(QIODevice::ReadOnly) && journal.size() >= 8 && journal.seek(journal.size() - 8) &&
           journal.read(8) == QByteArray::fromHex("d9d505f920a163d7");
}

/// So that one file holds it all. Nothing of the file's schema runs here: that is left to the rebuild, which takes only
/// the rows.
void foldCompanions(const QString &path) {
    SQLite::Database database(QFile::encodeName(path).constData(), SQLite::OPEN_READWRITE, 0, guardedFileSystem());
    if (queryValue(database, "PRAGMA journal_mode = DELETE") != "delete")
        throw Error(localized("The file is damaged."));
}

/// Takes the rows into a store of Nadrix's own making, so that nothing else of the file comes along. The rows are
/// checked as they are taken, and what the backup held by its digest, so the new store needs no check of its own.
void rebuild(const QString &path, const QString &rebuilt, const Progress &progress) {
    const EntityModel &model = PersistentContainer::model();
    auto store = Store::open(rebuilt, model, Store::Access::readWrite);
    SQLite::Database &database = store->database();
    // The new store grows to about the size of the old one as the rows and then the indexes go in.
    const auto tellGrowth = [&, expected = std::max<qint64>(QFileInfo(path).size(), 1)] {
        progress(std::min(1.0, double(QFileInfo(rebuilt).size()) / double(expected)));
    };
    constexpr int instructionsBetweenReports = 1'000'000;
    sqlite3_progress_handler(
        database.getHandle(), instructionsBetweenReports,
        [](void *report) {
            (*static_cast<decltype(tellGrowth) *>(report))();
            return 0;
        },
        const_cast<void *>(static_cast<const void *>(&tellGrowth)));
    const auto stopReports = qScopeGuard([&] { sqlite3_progress_handler(database.getHandle(), 0, nullptr, nullptr); });
    // Neither a log nor a journal: either would hold pages once more, and a store that fails to come about is dropped
    // with its folder.
    database.exec("PRAGMA journal_mode = OFF");
    if (QFileInfo(path).fileName() != storeName) {
        LegacyImport::run(path, *store);
        return;
    }
    // Built after the rows, at a fraction of the cost of growing with them.
    QList<std::pair<std::string, std::string>> indexes;
    for (auto listed = prepare(database, "SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND sql NOT NULL");
         listed.executeStep();)
        indexes.append({listed.getColumn(0).getString(), listed.getColumn(1).getString()});
    for (const auto &[name, sql] : indexes)
        database.exec("DROP INDEX \"" + name + '"');
    StoreImport::copy(path, *store, StoreImport::Identity::kept, [&] {
        for (const auto &[name, sql] : indexes)
            database.exec(sql);
    });
}

/// Does with the database what the next start will do, and gives the scripts that would then run.
QList<StoredScript> checkThatItOpens(const QString &path) {
    PersistentContainer container(Store::open(path, PersistentContainer::model(), Store::Access::readOnly));
    return scriptsOf(container.viewContext());
}

/// Rebuilds the database into the checked restore's folder.
void checkDatabase(const TemporaryFolder &folder, CheckedRestore &checked, const QString &dataPath,
                   const Progress &progress) {
    const QStringList names = Files::names(folder.path());
    const QString name = names.contains(storeName) ? storeName : LegacyImport::fileName;
    if (!names.contains(name)) {
        //: Reason shown after 'Failed to restore backup.' when the archive has no database.
        throw Error(localized("This backup does not contain a Nadrix database."));
    }
    //: Reason shown after 'Failed to restore backup.' when a database file in the archive is not a regular file.
    const QString invalid = localized("This backup contains an invalid database file.");
    const QString path = folder.filePath(name);
    const auto isRegular = [&](const QString &file) { return QFileInfo(folder.filePath(file)).isFile(); };
    if (!std::ranges::all_of(storeRelatedFiles(names, name), isRegular) || namesSuperJournal(path + "-journal"))
        throw Error(invalid);
    checked.database = checked.folder.filePath(name);
    // The disk is not the file's fault.
    const auto failingAsInvalid = [&](const std::function<void()> &step) {
        try {
            step();
        } catch (const std::exception &error) {
            if (isFullDisk(error))
                throw;
            throw Error(invalid + "\n\n" + localizedDescription(error));
        }
    };
    failingAsInvalid([&] { foldCompanions(path); });
    requireRoomForRebuild(path, dataPath);
    failingAsInvalid([&] {
        rebuild(path, checked.database, progress);
        checked.scripts = checkThatItOpens(checked.database);
    });
}

} // namespace

std::optional<QString> diskReason(const std::exception &error, const QString &dataPath) {
    return isFullDisk(error) ? std::optional(fullDiskReason(dataPath)) : std::nullopt;
}

BackupFile writeBackupArchive(const QString &storePath, const BackupInfo &info, const BackupFolders &folders) {
    const TemporaryFolder working(backupWorkDirectory(folders.dataPath));
    const QString staging = working.filePath("backup"), archive = working.filePath(backupFileName(info));
    Files::createFolder(staging);
    snapshot(storePath, staging + '/' + storeName);
    const QByteArray json = info.encode();
    try {
        File::create(staging + '/' + BackupInfo::fileName).write(json);
    } catch (const Error &error) {
        throw Error("Failed to create info.json: " + error.localizedDescription());
    }
    Archive::write(archive, staging);
    return folders.placeNew(archive);
}

BackupFile importBackupArchive(const QString &archive, const QStringList &listedNames, const BackupFolders &folders) {
    const QString name = backupFileName(readInfo(archive));
    if (listedNames.contains(name)) {
        //: Backups settings alert when importing a backup that is already in the list.
        throw ApplicationError::internalError(localized("Nadrix already has this backup."));
    }
    return folders.placeCopy(archive, name);
}

CheckedRestore::CheckedRestore(const QString &dataPath) : folder(backupWorkDirectory(dataPath)) {}

std::unique_ptr<CheckedRestore> checkRestore(const QString &archive, const QString &dataPath,
                                             const Progress &progress) {
    // Unpacking takes about as long as the rebuild.
    constexpr double unpackingShare = 0.45;
    const auto tell = [&](double start, double share) {
        return [=](double done) {
            if (progress)
                progress(start + share * done);
        };
    };
    try {
        auto checked = std::make_unique<CheckedRestore>(dataPath);
        const TemporaryFolder folder(backupWorkDirectory(dataPath));
        Archive::extract(archive, folder.path(), tell(0, unpackingShare));
        backupsLogger.info("Restored at %{public}s", folder.path());
        checkInfo(folder);
        checkDatabase(folder, *checked, dataPath, tell(unpackingShare, 1 - unpackingShare));
        return checked;
    } catch (const std::exception &error) {
        if (!isFullDisk(error))
            throw;
        backupsLogger.error("The disk is full. %{public}s", error);
        throw Error(fullDiskReason(dataPath));
    }
}

void stageRestore(const QString &database, const QString &dataPath) {
    PendingRestore(dataPath).stage(database);
}
