#pragma once

#include "app/safari/Safari.h"

// Reading the menus of the running Safari.
namespace Safari {

/// The menu that has an item for each profile.
struct ProfileMenu {
    QStringList titles;
    /// Whether it is the submenu of New Window, rather than the File menu itself.
    bool isNested = false;
};

/// English when the menu bar cannot be read.
Task<SafariLanguage> detectSafariLanguage(Environment environment, QString process);

/// One reading. Failures are thrown.
Task<ProfileMenu> listProfileMenuItems(Environment environment, QString process, SafariLanguage language);
/// Gives a Safari that has just started the time to build its menus. No titles when they stay unreadable.
Task<ProfileMenu> readProfileMenuItems(Environment environment, QString process, SafariLanguage language);

} // namespace Safari
