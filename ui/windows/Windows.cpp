#include "ui/windows/Windows.h"

#include "platform/display/DisplayServer.h"

#include <QScreen>

#include <map>

namespace {

struct Registration {
    std::function<QWidget *()> make;
    QPointer<QWidget> window;
};

std::map<WindowID, Registration> registrations;

/// In the middle of the room that panels leave, rather than wherever the window manager finds space, which can be a
/// corner or, with a tall panel, partly behind it.
void placeInMiddle(QWidget &window) {
    // As much as fittedToScreen() leaves for the frame.
    constexpr int titleBar = 48;
    const QRect room = window.screen()->availableGeometry();
    const QSize frame = window.size() + QSize(0, titleBar);
    window.move(room.left() + std::max(0, (room.width() - frame.width()) / 2),
                room.top() + std::max(0, (room.height() - frame.height()) / 2));
}

bool isOnScreen(const QWidget *window) {
    // On some desktops the tray icon is a widget of its own.
    return window->isVisible() && !window->isMinimized() && !window->inherits("QSystemTrayIconSys");
}

} // namespace

QString rawValue(WindowID id) {
    constexpr const char *names[] = {"history", "release-notes", "tutorial", "settings"};
    return names[int(id)];
}

void registerWindow(WindowID id, std::function<QWidget *()> make) {
    registrations[id].make = std::move(make);
}

QWidget *openWindow(WindowID id) {
    auto &[make, window] = registrations[id];
    if (!window) {
        if (!make)
            return nullptr;
        window = make();
        window->setObjectName(rawValue(id));
        placeInMiddle(*window);
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    DisplayServer::activateIgnoringOtherApps(*window->windowHandle());
    return window;
}

bool hasVisibleWindows() {
    return std::ranges::any_of(QApplication::topLevelWidgets(), isOnScreen);
}

void bringWindowsToFront() {
    if (QApplication::activeWindow())
        return;
    // Sheets and alerts last, so that they end up with the keyboard.
    for (const Qt::WindowType type : {Qt::Window, Qt::Dialog, Qt::Sheet}) {
        for (const QWidget *window : QApplication::topLevelWidgets()) {
            if (window->windowType() == type && isOnScreen(window))
                DisplayServer::activateIgnoringOtherApps(*window->windowHandle());
        }
    }
}

void deleteWindows() {
    for (auto &[id, registration] : registrations)
        delete registration.window;
    registrations.clear();
}
