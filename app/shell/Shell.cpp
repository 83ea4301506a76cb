/*
 * Ties the login setting to the system's login item, starts the tips and, given a display,
 * registers a factory for each window and schedules the tray icon. The factories and the delayed
 * callback hold references to the container and the settings, so both must outlive the shell.
 */
#include "app/shell/Shell.h"

#include "app/history/HistoryView.h"
#include "app/routing/Handlers.h"
#include "app/shell/ReleaseNotesView.h"
#include "app/shell/SettingsView.h"
#include "app/shell/TutorialView.h"
#include "app/tips/TipsContainer.h"
#include "platform/display/DisplayServer.h"
#include "platform/log/Logger.h"
#include "platform/login/LoginItem.h"
#include "ui/windows/Windows.h"

using namespace std::chrono_literals;

namespace {

// A link that started Nadrix goes first.
constexpr auto menuBarItemDelay = 250ms;

// A failed change is logged and not passed on to the code that assigned the setting.
void updateLoginItem(bool isWanted) {
    try {
        isWanted ? LoginItem::enable() : LoginItem::disable();
    } catch (const std::exception &error) {
        applicationLogger.error(isWanted ? "failed to register login item, %{public}s"
                                         : "failed to unregister login item, %{public}s",
                                error);
    }
}

} // namespace

Shell::Shell(PersistentContainer &container, ConfigurationManager &settings, const MenuBarExtraView::OpenURLs &openURLs)
    : m_notifications(container.viewContext(), settings) {
    settings.shouldLaunchAtLogin.onAssigned(this, [&settings] { updateLoginItem(settings.shouldLaunchAtLogin()); });
    applicationLogger.debug("initializing tipkit");
    TipsContainer::shared();
    // Without a display no window is registered and m_menuBarItem stays null; the login item and
    // the notifications are already set up by now.
    if (!DisplayServer::isAvailable())
        return;

    registerWindow(WindowID::settings, [&] { return new SettingsView(container.viewContext(), settings); });
    registerWindow(WindowID::tutorial, [&] { return new TutorialView(container.viewContext(), settings); });
    registerWindow(WindowID::history, [&] { return new HistoryView(container.history(), settings); });
    registerWindow(WindowID::releaseNotes, [] { return new ReleaseNotesView; });
    // `openURLs` is copied because the callback runs after the constructor has returned. With
    // `this` as its context, the callback is dropped if the shell is destroyed first.
    QTimer::singleShot(menuBarItemDelay, this, [this, &container, &settings, openURLs] {
        const auto isOpenable = [&container](const QString &scheme) {
            return isOpenableScheme(scheme, &container.viewContext());
        };
        m_menuBarItem = std::make_unique<MenuBarItem>(container.history(), settings, openURLs, isOpenable);
    });
}

Shell::~Shell() {
    // The destructor's body runs before the members are destroyed, so this comes before the tray
    // icon and the notifications go.
    deleteWindows();
}
