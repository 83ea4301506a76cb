/*
 * Tells Safari's windows apart by title and tabs, and brings a chosen one to the front. The
 * lookups work on a list of windows handed in by the caller and skip those without tabs. Raising a
 * window combines a script, which reorders Safari's windows, with activation of the application,
 * and then polls until the window is first in the list.
 */
#include "app/safari/Windows.h"

#include "app/safari/Running.h"
#include "app/safari/Scripts.h"
#include "platform/text/Localized.h"

using namespace std::chrono_literals;

namespace Safari {

namespace {

constexpr int frontChecks = 40;

// A tab list that cannot be read is logged and counts as having no tabs.
bool hasTabs(const ScriptedWindow::Ptr &window) {
    const auto tabs = window->tabs();
    if (!tabs)
        logger.error("cannot get tabs array");
    return tabs && !tabs->isEmpty();
}

bool isInFront(const ScriptedApplication &application, qint64 windowID) {
    const auto windows = application.windows();
    return windows && !windows->isEmpty() && windows->first()->id() == windowID;
}

} // namespace

// The separator is part of the comparison, so "Work — News" belongs to "Work" but "Workshop —
// News" does not.
bool isProfileTitle(const QString &title, const QString &profileName) {
    return title.startsWith(profileName + " — ");
}

qsizetype countWindowsWithTabs(const ScriptedWindows &windows) {
    return std::ranges::count_if(windows, hasTabs);
}

bool containsProfileWindow(const ScriptedWindows &windows, const QString &profileName) {
    for (const ScriptedWindow::Ptr &window : windows) {
        const auto title = window->name();
        if (!title) {
            logger.error("cannot get window title");
        } else if (hasTabs(window)) {
            logger.info("iterating windows for profile %{sensitive,mask.hash}s - %{sensitive,mask.hash}s", profileName,
                        *title);
            if (isProfileTitle(*title, profileName))
                return true;
        }
    }
    return false;
}

ScriptedWindow::Ptr firstProfileWindow(const ScriptedWindows &windows, const QString &profileName) {
    for (const ScriptedWindow::Ptr &window : windows) {
        // A missing title becomes an empty one, which cannot match because the separator is
        // required.
        if (hasTabs(window) && isProfileTitle(window->name().value_or(QString()), profileName))
            return window;
    }
    return nullptr;
}

// The parameters are values, as they must outlive the waits. The 40 checks, 50 ms apart, make up
// the 2 s limit. Running out of checks is only logged, so a normal return does not prove that the
// window is in front.
Task<> bringWindowToFront(Environment environment, ScriptedApplication::Ptr application, QString appName,
                          qint64 windowID) {
    const std::optional<QString> failure = co_await execute(environment, Scripts::raiseWindow(appName, windowID));
    if (failure) {
        logger.error("failed to activate window - %{public}s", *failure);
        //: Error when Nadrix cannot bring the Safari profile window to the front. %@ is the AppleScript error message.
        throw SafariError(localized("Failed to activate Profile Window - %@", *failure));
    }
    application->activate();
    for (int check = 0; check < frontChecks; ++check) {
        if (isInFront(*application, windowID)) {
            logger.info("profile window id %{public}ld is in front", windowID);
            co_return;
        }
        co_await environment.sleep(50ms);
    }
    logger.error("profile window id %{public}ld didn't come to the front in time", windowID);
}

} // namespace Safari
