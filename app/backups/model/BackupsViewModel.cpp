/*
 * Runs the backup operations for the settings and publishes their list, progress, notices and
 * errors. An operation takes a token from beginWork, hands the slow file work to a background
 * step, then updates the list or sets a text for the user. While a token is held, other operations
 * end at once without a message. A restore has two halves: checkBackup passes its token on inside
 * the candidate, and restoreChecked relies on that token, stages the database and restarts.
 */
#include "app/backups/model/BackupsViewModel.h"

#include "app/backups/model/BackupArchive.h"
#include "app/backups/model/BackupScripts.h"
#include "app/backups/model/PendingRestore.h"
#include "app/store/PersistentService.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/files/Files.h"
#include "platform/process/Background.h"
#include "platform/text/Localized.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace {

constexpr int downloadChecks = 10;

/// Names begin with the time.
QList<BackupPtr> newestFirst(QList<BackupPtr> backups) {
    // Names compare as text in one Unicode form, so that composed and decomposed accents count as
    // equal. The stable sort leaves equal names in their order, which after a reload puts the
    // local file before the one in the cloud.
    std::ranges::stable_sort(backups, std::greater(), [](const BackupPtr &backup) {
        return backup->file().name().normalized(QString::NormalizationForm_C);
    });
    return backups;
}

// The rows already listed are the same objects as before, so references to them stay valid.
QList<BackupPtr> withNewRow(const BackupFile &file, const QList<BackupPtr> &backups) {
    return QList{std::make_shared<BackupViewModel>(file)} + backups;
}

} // namespace

BackupsViewModel::BackupsViewModel(PersistentContainer &container, QString dataPath, UserDefaults &defaults)
    : allowCloudBackups(CloudFolder(defaults).hasAccount()),
      m_container(container),
      m_dataPath(std::move(dataPath)),
      m_defaults(defaults) {}

std::shared_ptr<BackupsViewModel> BackupsViewModel::make() {
    return std::make_shared<BackupsViewModel>(PersistentService::shared().container(),
                                              Application::instanse().dataPath(), UserDefaults::standard());
}

// The token's deleter clears the flag, so the work ends when the last copy is dropped, also on an
// early return or an exception. The deleter holds the model, which keeps it alive until then; the
// model must therefore be owned by a shared_ptr. Null means that other work is running.
std::shared_ptr<void> BackupsViewModel::beginWork() {
    if (working())
        return nullptr;
    working = true;
    return {this, [self = shared_from_this()](void *) { self->working = false; }};
}

BackupFolders BackupsViewModel::folders() const {
    return {m_dataPath, CloudFolder(m_defaults)};
}

Task<> BackupsViewModel::reloadBackups() {
    const auto work = beginWork();
    if (!work)
        co_return;
    const BackupFolders places = folders();
    // Asked again on each reload, because the account can change after the constructor has looked.
    allowCloudBackups = places.cloud.hasAccount();
    QList<BackupPtr> backups;
    try {
        const QList<BackupFile> files = co_await inBackground(&BackupFolders::list, places);
        for (const BackupFile &file : files)
            backups.append(std::make_shared<BackupViewModel>(file));
        backupsLogger.info("listed %d backups", backups.size());
    } catch (const std::exception &failure) {
        backupsLogger.error("failed ot list backup files. %{public}s", failure);
        //: Backups settings alert. %@ is the system error message.
        Application::showError(localized("Failed to list backup files. %@", failure));
    }
    // Reached after a failure too, and the list is then empty instead of showing old rows.
    backupFiles = newestFirst(backups);
}

Task<> BackupsViewModel::createBackup() {
    const auto work = beginWork();
    if (!work)
        co_return;
    try {
        // Unsaved changes must reach the store before it is packed, or the backup would lack them.
        m_container.viewContext().save();
        const QString storePath = m_container.store().path();
        // This error's text goes to the log; the alert starts with the general text below.
        if (storePath.isEmpty())
            throw Error("A backup cannot be created while Nadrix is in database recovery mode.");
        // One entry is enough to tell whether the warning about history is needed.
        const bool hasHistory = !m_container.history().newest(1).isEmpty();
        const BackupInfo info = BackupInfo::current();
        const BackupFolders places = folders();
        const BackupFile file = co_await inBackground(writeBackupArchive, storePath, info, places);
        // Put on top without sorting; the next reload orders the list by name.
        backupFiles = withNewRow(file, backupFiles());
        if (hasHistory) {
            //: Backups settings alert after creating a backup that includes the history of opened links.
            notice = localized("Backup has created.\n\nJust a note, it contains history, don't share it with anybody.");
        }
    } catch (const std::exception &failure) {
        backupsLogger.error("Failed to create a backup file. %{public}s", failure);
        //: Backups settings alert.
        const QString text = localized("Failed to create a backup file.");
        // With a full disk the alert gets a second paragraph that says which disk it is.
        const std::optional<QString> reason = diskReason(failure, m_dataPath);
        error = reason ? text + "\n\n" + *reason : text;
    }
}

Task<> BackupsViewModel::importBackup(QString path) {
    const auto work = beginWork();
    if (!work)
        co_return;
    QStringList listedNames;
    for (const BackupPtr &backup : backupFiles())
        listedNames.append(backup->file().name());
    const BackupFolders places = folders();
    try {
        const BackupFile file = co_await inBackground(importBackupArchive, path, listedNames, places);
        // Sorted, unlike after createBackup, because an imported backup may be older than those
        // listed.
        backupFiles = newestFirst(withNewRow(file, backupFiles()));
    } catch (const ApplicationError &refusal) {
        // A refusal is already worded for the user, so its own text is shown and nothing is
        // logged.
        error = refusal.localizedDescription();
    } catch (const std::exception &failure) {
        backupsLogger.error("Failed to import backup. %{public}s", failure);
        //: Backups settings alert.
        error = localized("Failed to import backup.");
    }
}

Task<> BackupsViewModel::exportBackup(BackupPtr backup, QString destination) {
    const auto work = beginWork();
    if (!work)
        co_return;
    try {
        co_await inBackground(Files::copy, backup->file().path, destination, Files::Existing::replace);
    } catch (const std::exception &failure) {
        backupsLogger.error("Failed to export backup. %{public}s", failure);
        //: Backups settings alert. %@ is the system error message.
        error = localized("Failed to export backup. %@", failure);
    }
}

Task<> BackupsViewModel::deleteBackup(BackupPtr backup) {
    const auto work = beginWork();
    if (!work)
        co_return;
    try {
        co_await inBackground(&BackupFile::remove, backup->file());
        QList<BackupPtr> rest = backupFiles();
        // Compared by path, because a reload makes new row objects and the one passed in may no
        // longer be listed. A backup of the same name in the other folder stays.
        rest.removeIf([&](const BackupPtr &listed) { return listed->file().path == backup->file().path; });
        // Assigned after the removal has succeeded, so a failure leaves the row in place.
        backupFiles = rest;
    } catch (const std::exception &failure) {
        backupsLogger.error("failed to delete the backup. %{public}s", failure);
        //: Backups settings alert.
        error = localized("Failed to delete the backup");
    }
}

Task<> BackupsViewModel::moveBackupToCloud(BackupPtr backup) {
    const auto work = beginWork();
    // A backup that is already in the cloud is left alone, without an error.
    if (!work || backup->file().isCloudBackup)
        co_return;
    const BackupFolders places = folders();
    try {
        const BackupFile file = co_await inBackground(&BackupFolders::moveToCloud, places, backup->file());
        // The row is updated in place and announces the change itself, so the list is not
        // assigned.
        backup->setFile(file);
    } catch (const std::exception &failure) {
        error = localizedDescription(failure);
    }
}

// True means that the file can be read now, which holds at once for a local backup. False without
// an error text means that other work was running. The token is held during the whole wait, so a
// check of the same backup has to start after this has ended.
Task<bool> BackupsViewModel::downloadBackup(BackupPtr backup) {
    const auto work = beginWork();
    if (!work)
        co_return false;
    if (!backup->file().isCloudBackup || backup->file().isDownloaded == true)
        co_return true;
    const bool hasArrived = co_await waitUntilDownloaded(backup);
    if (!hasArrived) {
        //: Backups settings alert when an iCloud backup cannot be downloaded.
        error = localized("Failed to download backup from iCloud. Check your internet and try again.");
    }
    co_return hasArrived;
}

// Fetching is up to the tool that syncs the folder; it cannot be asked to.
Task<bool> BackupsViewModel::waitUntilDownloaded(BackupPtr backup) {
    // A missing file does not end the loop early. Each failed check is followed by a pause, the
    // last one too, so giving up takes ten pauses.
    for (int check = 0; check < downloadChecks; ++check) {
        const BackupFile file = co_await inBackground(BackupFile::inCloud, backup->file().path);
        if (file.isDownloaded == true) {
            backup->setFile(file);
            co_return true;
        }
        // The state is false or none here, so having a value at all tells "not downloaded" from
        // "missing".
        backupsLogger.info("status %s = %s", file.path, file.isDownloaded ? "not downloaded" : "missing");
        co_await QCoro::sleepFor(downloadCheckInterval);
    }
    co_return false;
}

// On success the token moves into the candidate, which blocks other operations while the user
// decides; dropping the candidate frees it. Null means a reported failure or other work in
// progress.
Task<std::shared_ptr<RestoreCandidate>> BackupsViewModel::checkBackup(BackupPtr backup) {
    auto work = beginWork();
    if (!work)
        co_return std::shared_ptr<RestoreCandidate>();
    // Must be set before the step starts, because progress is ignored while this is empty. The
    // guard empties it on every way out, so updates still queued then have no effect.
    percentDone = 0;
    const auto done = qScopeGuard([this] { percentDone = std::nullopt; });
    try {
        std::shared_ptr<CheckedRestore> checked =
            co_await inBackground(checkRestore, backup->file().path, m_dataPath, reportingPercentDone());
        // Compares the backup's scripts with those in the current store, so the candidate names
        // just the owners of code that is new here.
        const QStringList newScripts = scriptsNotHeld(checked->scripts, scriptsOf(m_container.viewContext()));
        co_return std::make_shared<RestoreCandidate>(
            RestoreCandidate{std::move(backup), newScripts, std::move(checked), std::move(work)});
    } catch (const std::exception &failure) {
        error = reportRestoreFailure(failure);
    }
    co_return std::shared_ptr<RestoreCandidate>();
}

// The returned function runs on the background thread and shares no more than an atomic number
// with it. It holds the model weakly, so progress does not keep it alive.
std::function<void(double)> BackupsViewModel::reportingPercentDone() {
    const auto reported = std::make_shared<std::atomic<int>>(0);
    return [reported, model = weak_from_this()](double done) {
        // Cut to whole percent so that few updates are posted: 0.421 and 0.429 both give 42, and
        // the second is dropped.
        const int percent = std::clamp(int(done * 100), 0, 100);
        if (reported->exchange(percent) == percent)
            return;
        // Queued to the application's thread, where percentDone is changed.
        QMetaObject::invokeMethod(
            qApp,
            [model, percent] {
                if (const auto self = model.lock(); self && self->percentDone())
                    self->percentDone = percent;
            },
            Qt::QueuedConnection);
    };
}

// Takes no token of its own: the candidate still holds one, so beginWork would return null.
// Holding the candidate also keeps the work folder with the database until staging is over.
Task<> BackupsViewModel::restoreChecked(std::shared_ptr<RestoreCandidate> candidate) {
    try {
        co_await inBackground(stageRestore, candidate->checked->database, m_dataPath);
        // Must follow the staging, because the next start is what puts the database in place.
        restart();
    } catch (const std::exception &failure) {
        error = reportRestoreFailure(failure);
    }
}

// Checks and stages in one go. Without a candidate it stops, as checkBackup has already reported
// any failure.
Task<> BackupsViewModel::restoreBackup(BackupPtr backup) {
    if (const std::shared_ptr<RestoreCandidate> candidate = co_await checkBackup(std::move(backup)))
        co_await restoreChecked(candidate);
}
