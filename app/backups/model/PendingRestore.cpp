/*
 * Swaps a checked database into the data folder at the next start, and undoes the swap if it
 * fails. stage() leaves the database in a folder of its own; finish() has to run before the store
 * is opened, moves the old files into a rollback folder inside that one, then moves the new
 * database in. Which files lie in which folder tells the next start how far the last one came.
 */
#include "app/backups/model/PendingRestore.h"

#include "app/backups/model/BackupInfo.h"
#include "app/store/ConfigurationManager.h"
#include "app/store/LegacyImport.h"
#include "core/application/Application.h"
#include "core/model/PersistentContainer.h"
#include "platform/files/Files.h"
#include "platform/text/Localized.h"
#include "platform/timeline/WidgetCenter.h"

// The database comes first and install() moves in this order, so a stop between two moves can
// leave a log without its database, but not a database without its log.
QStringList storeRelatedFiles(const QStringList &names, const QString &storeName) {
    QStringList related{storeName, storeName + "-wal", storeName + "-shm", storeName + "-journal"};
    related.removeIf([&](const QString &name) { return !names.contains(name); });
    return related;
}

QString reportRestoreFailure(const std::exception &error) {
    backupsLogger.error("Failed to restore backup. %{public}s", error);
    //: Backups settings alert. %@ is the reason the restore failed.
    return localized("Failed to restore backup. %@", error);
}

PendingRestore::PendingRestore(const QString &dataPath)
    : m_data(dataPath), m_pending(m_data.filePath("pending-restore")), m_rollback(m_pending.filePath("rollback")) {}

// The file name is kept, since finish() tells a legacy database from a current one by it alone.
void PendingRestore::stage(const QString &database) {
    Files::createFolder(m_pending.path());
    Files::move(database, m_pending.filePath(QFileInfo(database).fileName()));
}

bool PendingRestore::finish(ConfigurationManager &settings) {
    if (!m_pending.exists())
        return false;
    const QString name =
        m_pending.exists(LegacyImport::fileName) ? LegacyImport::fileName : PersistentContainer::storeFileName;
    const bool wasMigrated = settings.v3MigrationCompleted();
    // False, for instance, when an earlier start ended after the database was moved in but before
    // the folder was removed. Then only the clearing is left to do.
    const bool waits = m_pending.exists(name);
    try {
        if (waits)
            install(name, settings);
    } catch (const std::exception &error) {
        backupsLogger.error("Restore failed mid-move, rolling back. %{public}s", error);
        Application::showError(reportRestoreFailure(error));
        settings.v3MigrationCompleted = wasMigrated;
        try {
            rollBack(name);
        } catch (const std::exception &rollbackError) {
            keepRollbackCopy(rollbackError);
            return false;
        }
        // Reached only once the old files are back, because this deletes the rollback folder along
        // with the rest.
        m_pending.removeRecursively();
        return false;
    }
    m_pending.removeRecursively();
    return waits;
}

void PendingRestore::install(const QString &name, ConfigurationManager &settings) {
    const bool isLegacy = name == LegacyImport::fileName;
    const QStringList names = Files::names(m_data.path());
    QStringList current = storeRelatedFiles(names, PersistentContainer::storeFileName);
    if (isLegacy)
        current += storeRelatedFiles(names, name);

    Files::createFolder(m_rollback.path());
    for (const QString &file : current)
        Files::move(m_data.filePath(file), m_rollback.filePath(file));
    // finish() has noted the old value and sets it again if a later step throws.
    if (isLegacy)
        settings.v3MigrationCompleted = false;
    Files::move(m_pending.filePath(name), m_data.filePath(name));
    for (const QString &kind : {WidgetCenter::browserWidget, WidgetCenter::historyWidget})
        WidgetCenter::reloadTimelines(kind);
}

void PendingRestore::rollBack(const QString &name) {
    if (m_rollback.exists()) {
        // In reverse, so that nobody finds a database without its log.
        for (const QStringList names = Files::names(m_rollback.path());
             const QString &file : names | std::views::reverse)
            Files::move(m_rollback.filePath(file), m_data.filePath(file));
    }
    // Comes last: a stop before this line lets the next start try the restore again, while one
    // after it finds nothing to install and merely clears the folder.
    QFile::remove(m_pending.filePath(name));
}

void PendingRestore::keepRollbackCopy(const std::exception &error) {
    backupsLogger.fault("Failed to put the previous database back. %{public}s", error);
    // Under another name, no later start takes it for a restore or clears it away.
    const QString kept =
        m_data.filePath("nadrix-restore-rollback-" + QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QString place = m_data.rename(m_pending.path(), kept) ? kept : m_pending.path();
    //: Alert at launch after a restore has failed. The arguments are the path of a folder and the reason.
    Application::showError(
        localized("Nadrix could not put its previous database back. Its files are kept in %@.\n\n%@", place, error));
}
