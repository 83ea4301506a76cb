#pragma once

#include <QStringList>

// For the windows of other processes, which only the X server can be asked about.

/// Returns its output without the final line break; empty when it fails.
QString xdotool(const QStringList &arguments);

/// The titles of the windows and menus that a process has on the screen.
QStringList windowsOf(qint64 processID);

/// Waits until the window with this title has the keyboard.
[[nodiscard]] bool waitForActiveWindow(const QString &title);

/// What the window manager and the program have set on a window, as xprop prints it, one property a line.
QString windowProperties(qulonglong window);
