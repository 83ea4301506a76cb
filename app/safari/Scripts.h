#pragma once

#include "app/safari/SafariLanguage.h"

/// The AppleScript texts. Every value goes in as a string literal. `app` names both application and process.
namespace Safari::Scripts {

QString listMenuBarItems(const QString &app);
QString listFileMenuItems(const QString &app, const SafariLanguage &language);
QString listNewWindowSubmenuItems(const QString &app, const SafariLanguage &language);

QString privateWindow(const QString &app, const QStringList &links, bool newWindowForEachURL);
QString firstWindow(const QString &app);
/// Presses the shortcut of a profile from 0 to 9.
QString profileKeystroke(const QString &app, int profileNumber);
/// Items count from 1, in the File menu or in the submenu of its New Window item.
QString clickMenuItem(const QString &app, const SafariLanguage &language, qint64 item, bool isNested);
/// The new window belongs to the profile of the one in front.
QString newWindow(const QString &app, const QString &link);

QString raiseWindow(const QString &app, qint64 windowID);
QString closeWindows(const QString &app, const QString &title);

} // namespace Safari::Scripts
