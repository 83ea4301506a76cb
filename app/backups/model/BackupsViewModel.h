#pragma once

#include "app/backups/model/BackupViewModel.h"
#include "core/application/Application.h"
#include "platform/observation/Property.h"
#include "platform/process/Task.h"

class PersistentContainer;
struct CheckedRestore;

/// A backup that has been checked for a restore, and what of it the user must hear of first. While it lives no other
/// operation of the model starts, so that nothing changes before the user answers.
struct RestoreCandidate {
    BackupPtr backup;
    /// Who owns each script that the backup would run on links and that the current store does not hold.
    QStringList newScripts;
    std::shared_ptr<CheckedRestore> checked;
    std::shared_ptr<void> work;
};

/// The list of backups and everything that the user does with them.
///
/// The files are worked on in the background. One operation runs at a time: a request made meanwhile is dropped. None
/// throws, and each keeps the model alive until it has ended, so the model must be owned by a shared pointer.
class BackupsViewModel : public std::enable_shared_from_this<BackupsViewModel> {
public:
    BackupsViewModel(PersistentContainer &container, QString dataPath, UserDefaults &defaults);

    /// On the main program's store and folders. The list is empty until reloadBackups().
    static std::shared_ptr<BackupsViewModel> make();

    Task<> reloadBackups();
    Task<> createBackup();
    Task<> importBackup(QString path);
    Task<> exportBackup(BackupPtr backup, QString destination);
    Task<> deleteBackup(BackupPtr backup);
    Task<> moveBackupToCloud(BackupPtr backup);
    /// True when the file can be read on this computer now.
    Task<bool> downloadBackup(BackupPtr backup);
    /// Unpacks and checks the backup, leaving the current store alone. Null after a failure, which `error` then gives.
    Task<std::shared_ptr<RestoreCandidate>> checkBackup(BackupPtr backup);
    /// Ends in a restart, which puts the checked database in place.
    Task<> restoreChecked(std::shared_ptr<RestoreCandidate> candidate);
    /// Both, without asking.
    Task<> restoreBackup(BackupPtr backup);

    State<bool> working;
    /// Of the operation that runs, while it can tell.
    State<std::optional<int>> percentDone;
    /// Newest first.
    State<QList<BackupPtr>> backupFiles;
    State<bool> allowCloudBackups;
    /// The text of an alert, which whoever shows it clears.
    State<QString> error;
    /// The same for a note that follows a success.
    State<QString> notice;

    std::function<void()> restart = Application::restart;
    std::chrono::milliseconds downloadCheckInterval{500};

private:
    /// Holds `working` for as long as it lives. Null when another operation runs.
    std::shared_ptr<void> beginWork();
    BackupFolders folders() const;
    Task<bool> waitUntilDownloaded(BackupPtr backup);
    /// For work in the background, which may report from any thread.
    std::function<void(double)> reportingPercentDone();

    PersistentContainer &m_container;
    QString m_dataPath;
    UserDefaults &m_defaults;
};
