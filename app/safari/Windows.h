#pragma once

#include "app/safari/Safari.h"

// Only its title tells which profile a window belongs to. A window without tabs is not a browser window.
namespace Safari {

bool isProfileTitle(const QString &title, const QString &profileName);
qsizetype countWindowsWithTabs(const ScriptedWindows &windows);
bool containsProfileWindow(const ScriptedWindows &windows, const QString &profileName);
/// Null when there is none.
ScriptedWindow::Ptr firstProfileWindow(const ScriptedWindows &windows, const QString &profileName);

/// Waits up to 2 s for the window to get there. Throws a SafariError only when the script fails.
Task<> bringWindowToFront(Environment environment, ScriptedApplication::Ptr application, QString appName,
                          qint64 windowID);

} // namespace Safari
