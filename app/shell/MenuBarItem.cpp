#include "app/shell/MenuBarItem.h"

#include "app/shell/Branding.h"
#include "platform/log/Logger.h"

MenuBarItem::MenuBarItem(const HistoryStore &history, const ConfigurationManager &settings,
                         const MenuBarExtraView::OpenURLs &openURLs, const SchemeTest &isOpenable)
    : m_menu(history, settings, openURLs, isOpenable) {
    setToolTip("Nadrix");
    setContextMenu(&m_menu);
    settings.menuBarIcon.observe(this, [this, &settings] { setIcon(trayImage(settings.menuBarIcon())); });
    settings.showMenuBarItemExtra.observe(this, [this, &settings] { setVisible(settings.showMenuBarItemExtra()); });
    // The icon still appears if a tray starts later.
    if (settings.showMenuBarItemExtra() && !isSystemTrayAvailable())
        applicationLogger.info("the desktop has no tray for the icon; open Nadrix again to reach Settings");
    // The menu is all that the icon does, so either button opens it.
    connect(this, &QSystemTrayIcon::activated, &m_menu, [this](ActivationReason reason) {
        if (reason == Trigger)
            m_menu.popup(QCursor::pos());
    });
}
