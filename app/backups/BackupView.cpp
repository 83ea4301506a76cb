#include "app/backups/BackupView.h"

#include "app/backups/model/BackupInfo.h"
#include "platform/text/Localized.h"
#include "platform/text/Unicode.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/Stack.h"
#include "ui/sheet/FilePanels.h"
#include "ui/theme/Alerts.h"
#include "ui/theme/Label.h"
#include "ui/theme/Symbols.h"

namespace {

QString storageSymbol(const BackupFile &file) {
    if (!file.isCloudBackup)
        return "internaldrive";
    if (!file.isDownloaded)
        return "bolt.horizontal.icloud";
    return *file.isDownloaded ? "icloud" : "icloud.and.arrow.down";
}

/// What the restore would overwrite, and the code that it would bring along.
QString restoreWarning(const QStringList &newScripts) {
    QString text = localized("All data will be overwritten.\nApplication needs to be restarted after restoration.");
    if (newScripts.isEmpty())
        return text;
    constexpr int listed = 8;
    //: Restore confirmation, followed by a list of scripts, one a line.
    text += "\n\n" + localized("The backup brings scripts that run on links and that Nadrix does not hold yet:");
    for (const QString &owner : newScripts.first(std::min<qsizetype>(listed, newScripts.size())))
        text += "\n• " + owner;
    if (newScripts.size() > listed) {
        //: Ends a list of scripts that was cut short. %@ is how many are not listed.
        text += "\n• " + localized("and %@ more", QString::number(newScripts.size() - listed));
    }
    //: Restore confirmation, after the list of scripts that the backup brings.
    return text + "\n\n" + localized("Restore it only if you trust where the backup comes from.");
}

/// The backup is checked before the user is asked, so that the question can name what it would bring.
Task<> checkAndConfirmRestore(QPointer<QWidget> window, std::shared_ptr<BackupsViewModel> model, BackupPtr backup) {
    const bool isHere = co_await model->downloadBackup(backup);
    if (!isHere)
        co_return;
    const std::shared_ptr<RestoreCandidate> candidate = co_await model->checkBackup(backup);
    if (!candidate || !window)
        co_return;
    // A file name may hold a line break too.
    askToConfirm(window, localized("Restore backup %@", visibleControls(backup->dateName)),
                 restoreWarning(candidate->newScripts), localized("Restore"),
                 [model, candidate] { startTask(model->restoreChecked(candidate)); });
}

Task<> downloadAndExport(QPointer<QWidget> window, std::shared_ptr<BackupsViewModel> model, BackupPtr backup) {
    const bool isHere = co_await model->downloadBackup(backup);
    if (!isHere || !window)
        co_return;
    const FilePanel panel{FilePanel::Mode::save,
                          localized("Export Backup"),
                          backup->file().name(),
                          {backupFileFilter()},
                          backupExtension};
    showFilePanel(window, panel,
                  [=](const QStringList &paths) { startTask(model->exportBackup(backup, paths.first())); });
}

} // namespace

QString backupFileFilter() {
    //: A filter of a file dialog. The argument is the file name extension.
    return localized("Nadrix backups (*%@)", backupExtension);
}

BackupView::BackupView(std::shared_ptr<BackupsViewModel> parentViewModel, BackupPtr viewModel)
    : m_parentViewModel(std::move(parentViewModel)), m_viewModel(std::move(viewModel)) {
    named(this, m_viewModel->file().name(), m_viewModel->dateName);
    layOut(this, Qt::Horizontal, {expanding(summary()), buttons()}, 8, {11, 6, 11, 6});
}

QWidget *BackupView::summary() {
    const BackupViewModel &backup = *m_viewModel;
    auto *storage = new IconView({});
    backup.observe(storage, [&backup, storage] {
        storage->setIcon(symbol(storageSymbol(backup.file())));
        setHelp(storage, backup.file().isCloudBackup ? QString() : localized("Local backup"));
    });
    const QString origin =
        formatted("(%@) [%@]", {backup.appVersionName, backup.dbHostname}, directionIsolatingRenderer());
    QWidget *texts =
        vstack({(new Label(backup.dateName, TextStyle::monospaced))->eliding(),
                backup.appVersionName.isEmpty() ? nullptr
                                                : (new Label(origin, TextStyle::caption, Tone::secondary))->eliding()},
               0);
    QWidget *summary = hstack({storage, expanding(texts)}, 10);
    setHelp(summary, localized("App Version: %@\nDB Version: %@\nCreated at: %@", backup.appVersionName,
                               backup.dbVersionName, backup.dbHostname));
    return summary;
}

QWidget *BackupView::buttons() {
    const auto small = [](const QString &name, const QString &title, const Action &action) {
        return smallControl(button(name, title, action));
    };
    QWidget *move = small("moveToCloud", localized("Move to cloud"),
                          [this] { startTask(m_parentViewModel->moveBackupToCloud(m_viewModel)); });
    showWhen(move, {*m_viewModel, [this] { return !m_viewModel->file().isCloudBackup; }});
    QWidget *buttons = hstack({move, small("restore", localized("Restore"), [this] { confirmRestore(); }),
                               small("export", localized("Export…"), [this] { exportBackup(); }),
                               small("delete", localized("Delete"), [this] { confirmDelete(); })},
                              5);
    revealOnHover(buttons, this);
    return buttons;
}

// The dialogs belong to the window, since the rows are made anew when it comes back from being minimized.

void BackupView::confirmRestore() {
    startTask(checkAndConfirmRestore(window(), m_parentViewModel, m_viewModel));
}

void BackupView::confirmDelete() {
    askToConfirm(window(), localized("Delete backup %@?", m_viewModel->dateName), {}, localized("Delete"),
                 [model = m_parentViewModel, backup = m_viewModel] { startTask(model->deleteBackup(backup)); });
}

void BackupView::exportBackup() {
    startTask(downloadAndExport(window(), m_parentViewModel, m_viewModel));
}
