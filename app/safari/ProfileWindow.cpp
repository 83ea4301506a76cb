/*
 * Opens links in a window of a given Safari profile by scripting the application.
 * openProfileWindow() creates one ProfileWindowOpener per request, and its run() goes through the
 * steps in a fixed order: connect, activate, wait, detect the language, get a profile window open,
 * place the links. Later steps rely on the application and language that earlier ones stored. A
 * step that cannot go on throws a SafariError, which openProfileWindow() presents. When Safari had
 * no window with tabs at the start, the windows outside the profile are closed at the end.
 */
#include "app/safari/Menus.h"
#include "app/safari/Running.h"
#include "app/safari/Scripts.h"
#include "app/safari/Windows.h"
#include "core/application/Application.h"
#include "platform/text/Localized.h"

using namespace std::chrono_literals;

namespace Safari {

namespace {

constexpr int activationPauses = 20;
constexpr int openPasses = 4;
constexpr int lastProfileWithShortcut = 9;
const QString startPage = "favorites://";

/// The one tab of a window that shows nothing yet; else null.
ScriptedTab::Ptr reusableTab(const ScriptedWindow &window) {
    // An unreadable tab list counts as not reusable. Two tabs, or one with any other address, rule
    // the window out as well, so no page in use is replaced.
    const auto tabs = window.tabs();
    return tabs && tabs->size() == 1 && tabs->first()->url() == startPage ? tabs->first() : nullptr;
}

// A missing tab is logged and costs only this link; the caller goes on with the next.
void openInTab(ScriptedWindow &window, const ScriptedTab::Ptr &tab, const QString &link) {
    if (!tab) {
        logger.error("failed to create a new tab for url %{sensitive,mask.hash}s", link);
        return;
    }
    tab->setURL(link);
    // Each link selects its own tab, so the last one placed ends up in front.
    window.setCurrentTab(tab);
    logger.info("added a new tab for url %{sensitive,mask.hash}s", link);
}

/// One request on its way into a profile's window. A step that ends it throws the SafariError to present.
class ProfileWindowOpener {
public:
    ProfileWindowOpener(const Environment &environment, const OpenRequest &request)
        : m_environment(environment), m_request(request) {}

    Task<> run();

private:
    void connect();
    void activate();
    std::optional<ScriptedWindows> readWindows() const;
    ScriptedWindows windows() const;

    Task<> waitUntilRunning();
    Task<> openFirstWindow();
    Task<> ensureProfileWindow();
    Task<QString> openScript(int pass);
    QString openScriptByNumber(int pass) const;
    Task<> placeLinks(ScriptedWindow::Ptr window, qint64 windowID);
    Task<> openInNewWindow(QString link);
    Task<> closeOtherWindows();

    // Held by value, so the opener does not depend on the lifetime of its arguments while its
    // coroutines are suspended.
    const Environment m_environment;
    const OpenRequest m_request;
    // Null until connect() has run; the other steps use it without a check.
    ScriptedApplication::Ptr m_application;
    // Set in run() once the wait for Safari is over. openScript() needs it to read profile names
    // and to build menu clicks.
    SafariLanguage m_language;
};

Task<> ProfileWindowOpener::run() {
    const QString &profile = m_request.profileName;
    connect();
    activate();
    co_await waitUntilRunning();
    m_language = co_await detectSafariLanguage(m_environment, m_request.appName);

    // Counted before this request opens anything. With a count above zero nothing is closed at the
    // end, so windows that were already there stay.
    const bool shouldCloseOneWindow = countWindowsWithTabs(windows()) == 0;
    if (shouldCloseOneWindow)
        co_await openFirstWindow();
    else
        logger.info("windows array is not empty");
    logger.info("shouldCloseOneWindow set to %{bool}d", shouldCloseOneWindow);
    co_await ensureProfileWindow();

    // Read again, because the steps above may have opened windows since the first look.
    const ScriptedWindows current = windows();
    logger.info("opening URLs in Profile Window %{sensitive,mask.hash}s", profile);
    const ScriptedWindow::Ptr window = firstProfileWindow(current, profile);
    // A missing window and a window without an id end alike: the request is logged and dropped,
    // with no error presented.
    const std::optional<qint64> windowID = window ? window->id() : std::nullopt;
    if (!windowID) {
        logger.error("could not find a profile window %{sensitive,mask.hash}s", profile);
        co_return;
    }
    logger.info("profile %{sensitive,mask.hash}s is window id %{public}ld", profile, *windowID);
    co_await placeLinks(window, *windowID);
    m_application->activate();

    if (shouldCloseOneWindow)
        co_await closeOtherWindows();
    else
        logger.info("opening profile window is done");
}

void ProfileWindowOpener::connect() {
    m_application = m_environment.scripting->application(m_request.bundleIdentifier);
    if (!m_application) {
        logger.error("cannot get access of SBApplication with bundleIdentifier=%{public}s", m_request.bundleIdentifier);
        //: Error when Nadrix cannot control Safari through scripting to open a profile window.
        throw SafariError(localized("Could not get access to application"));
    }
    // The handler only logs, so each step has to check the results it gets back.
    m_application->eventDidFail = [](const Error &error) { logger.error("SBApplication failed - %{public}@", error); };
}

void ProfileWindowOpener::activate() {
    logger.info("activating SBApplication with bundleIdentifier=%{public}s", m_request.bundleIdentifier);
    m_application->activate();
    logger.info("activated SBApplication with bundleIdentifier=%{public}s", m_request.bundleIdentifier);
}

// The lenient reading: it logs a failure and returns nothing. windows() turns the same result into
// an error for the steps that cannot go on without it.
std::optional<ScriptedWindows> ProfileWindowOpener::readWindows() const {
    const auto windows = m_application->windows();
    if (!windows) {
        logger.error("failed to get windows from SBApplication with bundleIdentifier=%{public}s",
                     m_request.bundleIdentifier);
    }
    return windows;
}

ScriptedWindows ProfileWindowOpener::windows() const {
    if (const auto windows = readWindows())
        return *windows;
    //: Error when Nadrix cannot read Safari's open windows.
    throw SafariError(localized("Could not get windows of application"));
}

Task<> ProfileWindowOpener::waitUntilRunning() {
    // At most 20 pauses of 50 ms, one second in all. Running out of them is not an error here; the
    // steps that follow go on regardless.
    for (int pause = 0; pause < activationPauses && !m_application->isRunning(); ++pause) {
        logger.info("waiting for %s to activate", m_request.appName);
        co_await m_environment.sleep(50ms);
    }
}

Task<> ProfileWindowOpener::openFirstWindow() {
    logger.info("no windows detected, opening first window");
    // The result is the error message, and its absence means success.
    const std::optional<QString> failure = co_await execute(m_environment, Scripts::firstWindow(m_request.appName));
    if (failure) {
        logger.error("failed to open profile window - %{public}s", *failure);
        //: Error when Nadrix cannot open a new Safari window.
        throw SafariError(localized("Failed to open Safari Window"));
    }
    logger.info("opened a safari window");
}

// Looks for the window before each attempt, so a profile that is already open runs no script. A
// script that fails ends the request at once; further passes are for scripts that ran without an
// error and yet left no profile window to be found.
Task<> ProfileWindowOpener::ensureProfileWindow() {
    for (int pass = 0; pass < openPasses; ++pass) {
        const bool isOpen = containsProfileWindow(windows(), m_request.profileName);
        logger.info("profile %{sensitive,mask.hash}s is open = %{bool}d iteration = %ld", m_request.profileName, isOpen,
                    pass);
        if (isOpen)
            co_return;
        const QString script = co_await openScript(pass);
        // Activated again right before the script, since building it may have waited on the menus,
        // and a keystroke goes to whichever application is in front.
        activate();
        const std::optional<QString> failure = co_await execute(m_environment, script);
        if (failure) {
            logger.error("failed to open profile window - %{public}s", *failure);
            //: Error when Nadrix cannot open a window for the selected Safari profile.
            throw SafariError(localized("Failed to open Profile Window"));
        }
        logger.info("opened profile window");
    }
    //: Error after several failed attempts to open a window for the selected Safari profile.
    throw SafariError(localized("Failed to open a profile window"));
}

// Looks the profile up by name in the menu, and falls back to its number when the request has no
// name or no title fits. The menu is read afresh on each pass, so a later pass can find a name
// that an earlier one missed.
Task<QString> ProfileWindowOpener::openScript(int pass) {
    const QString &profile = m_request.profileName;
    if (!profile.isEmpty()) {
        const ProfileMenu menu = co_await readProfileMenuItems(m_environment, m_request.appName, m_language);
        // Menu items count from one in AppleScript and the list from zero, hence item - 1. The
        // first title that fits wins.
        for (qsizetype item = 1; item <= menu.titles.size(); ++item) {
            if (m_language.profileName(menu.titles[item - 1]) != profile)
                continue;
            logger.info("resolved profile %{sensitive,mask.hash}s to menu item %ld (nested=%{bool}d)", profile, item,
                        menu.isNested);
            // The click has to go to the same menu that the titles were read from, because the
            // position means nothing in the other one.
            co_return Scripts::clickMenuItem(m_request.appName, m_language, item, menu.isNested);
        }
        logger.error("could not resolve profile %{sensitive,mask.hash}s by name, falling back to "
                     "profileNumber=%{public}d",
                     profile, m_request.profileNumber);
    }
    co_return openScriptByNumber(pass);
}

// Number 2 presses its shortcut on passes 0 and 2, and clicks item 3 of the File menu on passes 1
// and 3. Number 12 lies above the shortcuts, so each pass clicks item 13.
QString ProfileWindowOpener::openScriptByNumber(int pass) const {
    // A negative item would count from the end of the menu.
    const int number = std::max(m_request.profileNumber, 0);
    // The shortcut may have been given to something else, so the menu gets every other turn.
    if (number <= lastProfileWithShortcut && pass % 2 == 0)
        return Scripts::profileKeystroke(m_request.appName, number);
    // Item positions start at one, so number 0 is the first item. Widening before the addition
    // keeps the largest int from overflowing.
    return Scripts::clickMenuItem(m_request.appName, m_language, qint64(number) + 1, false);
}

// Puts the links into the window one by one, in the order of the request. In the mode with a
// window for each link, the profile window is brought to the front before the loop; otherwise once
// after it, when the tabs are in place.
Task<> ProfileWindowOpener::placeLinks(ScriptedWindow::Ptr window, qint64 windowID) {
    if (!window->tabs()) {
        logger.error("cannot get tabs array");
        //: Error when Nadrix cannot read the tabs of a Safari window.
        throw SafariError(localized("Failed to access tabs of the Window"));
    }
    // New windows take the profile of the one in front.
    if (m_request.newWindowForEachURL)
        co_await bringWindowToFront(m_environment, m_application, m_request.appName, windowID);
    for (const URL &url : m_request.urls) {
        const QString &link = url.absoluteString();
        logger.info("creating tab/window for url %{sensitive,mask.hash}s", link);
        // Checked anew for each link, because placing one uses the blank tab up. With three links
        // and a fresh window, the first takes over the start page and the other two get windows or
        // tabs of their own.
        const ScriptedTab::Ptr reusable = reusableTab(*window);
        if (m_request.newWindowForEachURL && !reusable)
            co_await openInNewWindow(link);
        else
            openInTab(*window, reusable ? reusable : window->addTab(), link);
    }
    if (!m_request.newWindowForEachURL)
        co_await bringWindowToFront(m_environment, m_application, m_request.appName, windowID);
}

/// A failure costs only this link.
Task<> ProfileWindowOpener::openInNewWindow(QString link) {
    const QString script = Scripts::newWindow(m_request.appName, link);
    // Goes to the scripting object directly, because the outcome tells a script that could not be
    // built from one that failed while running, and each has its own message.
    const ScriptOutcome outcome = co_await m_environment.scripting->execute(script);
    if (!outcome.isCreated) {
        //: Error when Nadrix cannot build the AppleScript that opens a new Safari window.
        Application::presentError(SafariError(localized("Failed to create AppleScript for new window")));
    } else if (outcome.errorMessage) {
        logger.error("failed to open URL in new window - %{public}s", *outcome.errorMessage);
        //: Error when Nadrix cannot open a link in a new Safari window. %@ is the AppleScript error message.
        const QString text = localized("Failed to open URL in new window - %@", *outcome.errorMessage);
        // Presented here rather than thrown: an exception would leave the loop in placeLinks() and
        // lose the remaining links.
        Application::presentError(SafariError(text));
    } else {
        logger.info("opened URL in new window");
    }
}

Task<> ProfileWindowOpener::closeOtherWindows() {
    logger.info("shouldCloseOneWindow set to true, cleaning unused windows");
    // By now the links are in place, so an unreadable window list just means that nothing is
    // closed.
    const ScriptedWindows current = readWindows().value_or(ScriptedWindows());
    for (const ScriptedWindow::Ptr &window : current) {
        const std::optional<QString> title = window->name();
        // Both the profile test and the closing script go by title, so a window without one is
        // left open.
        if (!title) {
            logger.error("cannot get window title");
            continue;
        }
        logger.info(R"(found window "%{sensitive,mask.hash}s")", *title);
        if (isProfileTitle(*title, m_request.profileName)) {
            logger.info(R"(window "%{sensitive,mask.hash}s" is profile window %{sensitive,mask.hash}s)", *title,
                        m_request.profileName);
            continue;
        }
        logger.info(R"(telling Safari to close window "%{sensitive,mask.hash}s")", *title);
        const QString script = Scripts::closeWindows(m_request.appName, *title);
        // A failure here ends the cleanup, and the windows not yet visited stay open. The links
        // already placed are not affected.
        const std::optional<QString> failure = co_await execute(m_environment, script);
        if (failure) {
            logger.error("failed to close none profile window - %{public}s", *failure);
            //: Error when Nadrix cannot close a leftover Safari window. %@ is the AppleScript error message.
            throw SafariError(localized("Failed to close a Window - %@", *failure));
        }
    }
}

} // namespace

Task<> openProfileWindow(Environment environment, OpenRequest request) {
    logger.info("opening %ld in %{public}s - bundleIdentifier=%{public}s - profileNumber=%{public}d - "
                "profileName=%{sensitive,mask.hash}s",
                request.urls.size(), request.appName, request.bundleIdentifier, request.profileNumber,
                request.profileName);
    // Lives in this coroutine's frame, so it outlasts each suspension of run().
    ProfileWindowOpener opener(environment, request);
    try {
        co_await opener.run();
    } catch (const SafariError &error) {
        // Only a SafariError is presented; any other exception passes on to whoever awaits the
        // task.
        Application::presentError(error);
    }
}

} // namespace Safari
