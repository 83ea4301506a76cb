#pragma once

#include <QRect>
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

/// Lets the programs that start from now on show their controls on the accessibility bus, where the functions below
/// find them by their accessible names.
void exposeControls();
/// Where the control with this accessible name is on the screen, in any program's window; empty while none is shown.
/// Menus are not found: they are no part of a window.
QRect controlOnScreen(const QString &name);
/// The accessible name of the control that has the keyboard, in any program's window; empty while none has.
QString focusedControl();
/// Waits for the control and clicks its middle with this mouse button, as many times.
[[nodiscard]] bool clickControl(const QString &name, int button = 1, int count = 1);
/// The accessible names of what is shown in any program's window, of one role such as "label" (the texts of an alert)
/// or of all.
QStringList namesOnScreen(const QString &role = {});
