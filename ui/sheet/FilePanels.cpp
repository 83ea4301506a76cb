/*
 * Shows Qt's file dialog for opening or saving and passes the chosen paths to a callback.
 * showFilePanel() sets the dialog up from a FilePanel and returns at once; FileDialog adds a
 * missing extension when the user accepts.
 */
#include "ui/sheet/FilePanels.h"

#include "ui/theme/Alerts.h"

#include <QFileDialog>

namespace {

class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget *parent, const QString &title, const QString &path, QString extension)
        : QFileDialog(parent, title, path), m_extension(std::move(extension)) {}

    // With ".nadrix-backup", "rules" becomes "rules.nadrix-backup", while "RULES.NADRIX-BACKUP"
    // stays. An empty extension, as for opening, changes nothing.
    void accept() override {
        // Before the dialog itself asks whether to replace the file of that name. A folder is still entered.
        const QString name = selectedFiles().value(0);
        if (!m_extension.isEmpty() && !name.isEmpty() && !name.endsWith(m_extension, Qt::CaseInsensitive) &&
            !QFileInfo(name).isDir())
            selectFile(name + m_extension);
        QFileDialog::accept();
    }

private:
    QString m_extension;
};

} // namespace

QFileDialog *showFilePanel(QWidget *parent, const FilePanel &panel,
                           const std::function<void(const QStringList &)> &picked) {
    using enum FilePanel::Mode;
    // An absolute path is kept, a relative one starts at the home folder.
    auto *dialog = new FileDialog(parent->window(), panel.title, QDir::home().filePath(panel.path),
                                  panel.mode == save ? panel.extension : QString());
    dialog->setObjectName("filePanel");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(panel.mode == save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(panel.mode == save         ? QFileDialog::AnyFile
                        : panel.mode == openFolder ? QFileDialog::Directory
                        : panel.mode == openFiles  ? QFileDialog::ExistingFiles
                                                   : QFileDialog::ExistingFile);
    if (!panel.filters.isEmpty())
        dialog->setNameFilters(panel.filters);
    // `parent` is the context, so the callback is dropped if that widget goes while its window,
    // which owns the dialog, lives on.
    QObject::connect(dialog, &QDialog::accepted, parent,
                     [=] { alertOnFailure(parent, [&] { picked(dialog->selectedFiles()); }); });
    dialog->open();
    return dialog;
}
