#pragma once

#include "app/backups/model/BackupsViewModel.h"

#include <QWidget>

/// For the file panels.
QString backupFileFilter();

/// One backup in the list, with buttons that show while the pointer or the focus is on it.
class BackupView : public QWidget {
public:
    BackupView(std::shared_ptr<BackupsViewModel> parentViewModel, BackupPtr viewModel);

private:
    QWidget *summary();
    QWidget *buttons();
    void confirmRestore();
    void confirmDelete();
    void exportBackup();

    std::shared_ptr<BackupsViewModel> m_parentViewModel;
    BackupPtr m_viewModel;
};
