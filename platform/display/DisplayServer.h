#pragma once

#include <QPoint>
#include <QString>

#include <optional>

class QWindow;

/// The keys and buttons that are down right now, whichever window has the focus.
struct InputState {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool super = false;
    /// Bit 0 is the first button.
    int buttons = 0;
    /// In Qt's screen coordinates.
    std::optional<QPoint> pointer;
};

/// The X server, or XWayland. Without one, nothing is held and no window is active.
namespace DisplayServer {

/// The value for Qt's "-platform" argument. X11 comes first, since only there can a window be put at the pointer.
/// Ask before the application object exists.
const char *preferredPlatform();
/// Whether anybody can see this program's windows.
bool isAvailable();

InputState inputState();

/// The same question, asked at once and answered when read, so that another wait can overlap its round trip.
class InputQuery {
public:
    InputQuery();
    InputState answer() const;

private:
    unsigned int m_sequence = 0;
};
/// The process behind the active window, if that window names one.
std::optional<qint64> activeWindowProcess();

/// Whether the transparent parts of a window show what lies behind it, rather than black.
bool hasCompositor();
/// As of this moment; Qt hears of a loss only a tenth of a second later.
bool hasKeyboard(const QWindow &window);
/// Raises a window that has just been shown and gives it the keyboard, although the user's last input went to another
/// application.
void activateIgnoringOtherApps(QWindow &window);
/// Puts a window that has not been shown yet on every workspace, and keeps it out of the taskbar.
void pinToDesktop(QWindow &window);
/// Keeps a window that has not been shown yet out of the taskbar and the pager.
void keepOutOfTaskbar(QWindow &window);

/// Ends the busy pointer that a launcher shows until a window with this ID appears, which may never happen. Under
/// Wayland it does nothing, since there the ID would no longer let an application come to the front.
void endStartupFeedback(const QString &startupID);

} // namespace DisplayServer
