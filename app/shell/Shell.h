#pragma once

#include "app/shell/MenuBarItem.h"
#include "app/watchdog/Notifications.h"
#include "core/model/PersistentContainer.h"

/// What surrounds the routing: the login item, the watchdog, the tips and, where there is a display, the tray icon and
/// the windows. No window is built before it is first opened.
class Shell : public QObject {
public:
    Shell(PersistentContainer &container, ConfigurationManager &settings, UserDefaults &defaults,
          const MenuBarExtraView::OpenURLs &openURLs);
    ~Shell() override;

private:
    Notifications m_notifications;
    std::unique_ptr<MenuBarItem> m_menuBarItem;
};
