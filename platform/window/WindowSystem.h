#pragma once

class QWindow;

/// What Qt does not say or do about windows on X11.
namespace WindowSystem {

/// Whether the transparent parts of a window show what lies behind it, rather than black.
bool hasCompositor();

/// Raises a window that has just been shown and gives it the keyboard, although the user's last input went to another
/// application.
void activateIgnoringOtherApps(QWindow &window);

} // namespace WindowSystem
