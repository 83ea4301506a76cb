#pragma once

#include "ui/program/Program.h"

#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

namespace Plindor {

class PickerWindow;

/// Plindor runs on when its window has closed, and offers the same browsers in the menu of its tray icon.
class AppDelegate : public Companion {
public:
    AppDelegate();
    ~AppDelegate() override;

    void present() override;
    QMenu &dockerMenu() { return m_dockerMenu; }

private:
    void refillDockerMenu();

    QMenu m_dockerMenu;
    QSystemTrayIcon m_trayIcon;
    QPointer<PickerWindow> m_window;
};

} // namespace Plindor
