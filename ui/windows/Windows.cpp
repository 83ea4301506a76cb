#include "ui/windows/Windows.h"

#include "platform/display/DisplayServer.h"

#include <map>

namespace {

struct Registration {
    std::function<QWidget *()> make;
    QPointer<QWidget> window;
};

std::map<WindowID, Registration> registrations;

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
