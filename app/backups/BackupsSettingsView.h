#pragma once

#include "app/backups/model/BackupsViewModel.h"
#include "ui/form/Form.h"

/// The "Backups" tab of Settings. It lists the backups anew each time it comes into view.
class BackupsSettingsView : public Form {
public:
    explicit BackupsSettingsView(std::shared_ptr<BackupsViewModel> viewModel = BackupsViewModel::make());

private:
    QWidget *header();
    void pickFileToImport();

    std::shared_ptr<BackupsViewModel> m_viewModel;
};
