#pragma once

#include "app/shell/MenuBarExtraView.h"

#include <QSystemTrayIcon>

/// The tray icon, present while the settings say so.
class MenuBarItem : public QSystemTrayIcon {
public:
    MenuBarItem(const HistoryStore &history, const ConfigurationManager &settings,
                const MenuBarExtraView::OpenURLs &openURLs, const SchemeTest &isOpenable);

private:
    MenuBarExtraView m_menu;
};
