/*
 * Lists backups as rows under a header with buttons to create and import. The view model holds the
 * state: its list, messages and progress are observed here, and the buttons only start its tasks.
 * Nothing is loaded on construction, since the reload is started when the view appears.
 */
#include "app/backups/BackupsSettingsView.h"

#include "app/backups/BackupView.h"
#include "platform/text/Localized.h"
#include "ui/controls/Busy.h"
#include "ui/sheet/FilePanels.h"
#include "ui/theme/Alerts.h"
#include "ui/theme/Symbols.h"

BackupsSettingsView::BackupsSettingsView(std::shared_ptr<BackupsViewModel> viewModel)
    : m_viewModel(std::move(viewModel)) {
    Section &backups = section().header(header());
    // A change to the list rebuilds all rows, so a row must not hold state that has to survive a
    // reload.
    m_viewModel->backupFiles.observe(this, [this, &backups] {
        backups.clearRows();
        for (const BackupPtr &backup : m_viewModel->backupFiles())
            backups.fill(new BackupView(m_viewModel, backup));
    });
    // Shows a message once and empties its state. Text before the first blank line is the title
    // and the rest the body: "A\n\nB\n\nC" gives "A" and "B\n\nC".
    const auto alertWith = [this](State<QString> &text, auto show) {
        text.observe(this, [this, &text, show] {
            if (const QString shown = text(); !shown.isEmpty()) {
                // Emptied before showing, from a copy, so that the same message can be reported
                // again. The change this causes stops at the check for empty text.
                text = QString();
                show(this, shown.section("\n\n", 0, 0), shown.section("\n\n", 1));
            }
        });
    };
    alertWith(m_viewModel->error, showAlert);
    alertWith(m_viewModel->notice, showNotice);
    busyWhen(this, m_viewModel->working, &m_viewModel->percentDone);
    onAppear(this, [this] { startTask(m_viewModel->reloadBackups()); });
}

QWidget *BackupsSettingsView::header() {
    auto *cloud = new IconView({});
    m_viewModel->allowCloudBackups.observe(
        cloud, [this, cloud] { cloud->setIcon(symbol(m_viewModel->allowCloudBackups() ? "icloud" : "icloud.slash")); });
    const QString explanation = localized(
        "Nadrix can create backups of your configuration and history. You can export backups, transfer them to another Mac, and restore them as needed. If iCloud is enabled on your system, all backups will be synced with your iCloud account.");
    const Action create = [this] { startTask(m_viewModel->createBackup()); };
    const Action import = [this] { pickFileToImport(); };

    return vstack(
        {hstack({cloud, expanding(new Label(localized("Backups"), TextStyle::headline))}),
         (new Label(explanation, TextStyle::callout, Tone::secondary))->wrapping(),
         hstack({button("createBackup", localized("Create"), create, "plus"),
                 button("importBackup", localized("Import…"), import, "square.and.arrow.down"), flexibleSpace},
                8, {0, 4, 0, 6})},
        6);
}

void BackupsSettingsView::pickFileToImport() {
    // One file is imported at a time, the first of the paths.
    showFilePanel(this, {.title = localized("Import Backup"), .filters = {backupFileFilter()}},
                  [this](const QStringList &paths) { startTask(m_viewModel->importBackup(paths.first())); });
}
