#include "ui/sheet/FilePanels.h"

#include "ui/theme/Alerts.h"

#include <QFileDialog>

QFileDialog *showFilePanel(QWidget *parent, const FilePanel &panel,
                           const std::function<void(const QStringList &)> &picked) {
    using enum FilePanel::Mode;
    auto *dialog = new QFileDialog(parent->window(), panel.title, QDir::home().filePath(panel.path));
    dialog->setObjectName("filePanel");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(panel.mode == save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(panel.mode == save         ? QFileDialog::AnyFile
                        : panel.mode == openFolder ? QFileDialog::Directory
                        : panel.mode == openFiles  ? QFileDialog::ExistingFiles
                                                   : QFileDialog::ExistingFile);
    if (!panel.filters.isEmpty())
        dialog->setNameFilters(panel.filters);
    QObject::connect(dialog, &QDialog::accepted, parent,
                     [=] { alertOnFailure(parent, [&] { picked(dialog->selectedFiles()); }); });
    dialog->open();
    return dialog;
}
