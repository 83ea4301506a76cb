#pragma once

#include "app/store/ConfigurationManager.h"
#include "core/store/ObjectContext.h"

#include <QWidget>

class QButtonGroup;
class QStackedWidget;

/// The Settings window. Each pane is built when its tab is first chosen.
class SettingsView : public QWidget {
    Q_OBJECT

public:
    SettingsView(ObjectContext &objects, ConfigurationManager &settings);

    /// After a restart that finished a restore: its pane, and word of what happened.
    void showRestoredBackup();

private:
    /// The tab is named "tab.<name>".
    void addTab(const QString &name, const QString &title, const QString &symbolName,
                std::function<QWidget *()> makePane);
    void stepTab(int step);

    QWidget *m_tabBar;
    QButtonGroup *m_tabs;
    QStackedWidget *m_panes;
};
