#pragma once

#include <QStringList>

#include <functional>

class QFileDialog;
class QWidget;

struct FilePanel {
    enum class Mode { openFile, openFiles, openFolder, save };

    Mode mode = Mode::openFile;
    QString title;
    /// The folder to start in, or for saving the proposed file.
    QString path;
    /// Such as "Images (*.png *.jpg)".
    QStringList filters;
    /// For saving, such as ".nadrix-backup": added to a name that lacks it, so that the file shows where it is opened.
    QString extension;
};

/// Shows a file dialog, named "filePanel", without waiting for it. `picked` is not called when the user cancels, and
/// what it throws ends in an error alert.
QFileDialog *showFilePanel(QWidget *parent, const FilePanel &panel,
                           const std::function<void(const QStringList &paths)> &picked);
