#pragma once

#include "ui/desktop/WidgetConfiguration.h"
#include "ui/program/Program.h"
#include "ui/windows/PanelWindow.h"

class QMenu;
class UserDefaults;

/// The window of a desktop widget. It stays below all others, reloads when Nadrix asks for its kind, and remembers its
/// place and what its context menu has set. Closing it ends the program.
class WidgetHost : public PanelWindow, public Companion {
public:
    WidgetHost(WidgetConfiguration configuration, UserDefaults &defaults);

    void present() override;

protected:
    void panelMoved() override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString key(const QString &name) const;
    WidgetContext context() const;
    void choose(const QString &name, const QVariant &value);
    void fillMenu(QMenu &menu);
    void reload();
    void place();

    WidgetConfiguration m_configuration;
    UserDefaults &m_defaults;
    QWidget *m_view = nullptr;
};

/// The caption that stands at the top of a widget's view.
QWidget *widgetHeader(const QString &title);
