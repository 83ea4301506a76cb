#pragma once

#include <QString>

#include <functional>

class QWidget;

/// The windows of which the main program has at most one.
enum class WindowID { history, releaseNotes, tutorial, settings };

/// Also the window's object name.
QString rawValue(WindowID id);

/// `make` runs when the window is first opened, and again once it has been deleted (Qt::WA_DeleteOnClose).
void registerWindow(WindowID id, std::function<QWidget *()> make);

/// Shows the window, in front and with the keyboard, and returns it. Null for one that is not registered.
QWidget *openWindow(WindowID id);

/// Whether any window or dialog of the program is on the screen. A minimised one is not.
bool hasVisibleWindows();
/// Does nothing when the user is already in one of them.
void bringWindowsToFront();
/// For the end of the program: the windows must go before what they show.
void deleteWindows();
