#pragma once

#include "app/store/ConfigurationManager.h"
#include "core/store/ObjectContext.h"

#include <QDialog>

struct TutorialViewModel {
    /// The page shown, 1 to 3; 4 once the setup has finished.
    State<int> step{1};
    State<bool> openSettings{true};
};

/// The setup window of the first run.
class TutorialView : public QDialog {
public:
    TutorialView(ObjectContext &objects, ConfigurationManager &settings);

private:
    void showPage(QWidget *page);
    void finish();

    TutorialViewModel m_viewModel;
    QWidget *m_pageArea;
    QWidget *m_page = nullptr;
};
