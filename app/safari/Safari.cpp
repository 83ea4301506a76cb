/*
 * Reads profile names from Safari's menus and opens links in private or profile windows. Reading
 * goes in a fixed order, as each step needs the one before: Accessibility trust, a running Safari,
 * the language of its menus, then the items whose titles name profiles. Opening starts in
 * handOver, which checks the trust and starts a separate task that runs either the private or the
 * profile coroutine. Scripting, language lookup and sleeping are all reached through the
 * Environment.
 */
#include "app/safari/Safari.h"

#include "app/safari/Menus.h"
#include "app/safari/Running.h"
#include "app/safari/Scripts.h"
#include "core/application/Application.h"
#include "core/model/NadrixHandlerApp.h"
#include "platform/text/Localized.h"

using namespace std::chrono_literals;

namespace Safari {

namespace {

constexpr int launchAttempts = 10;

Task<> sleepOnEventLoop(std::chrono::milliseconds duration) {
    co_await QCoro::sleepFor(duration);
}

// The running check comes before the limit, so a start brought about by the tenth open request
// still counts. With Safari already running, the body is skipped and nothing waits. Otherwise each
// round sleeps 1 s and then asks for the application, so it gives up after ten requests and about
// 10 s.
Task<> launchSafariIfNeeded(Environment environment, QString bundleIdentifier, QString applicationPath) {
    for (int attempt = 0; !environment.scripting->isApplicationRunning(bundleIdentifier); ++attempt) {
        if (attempt == launchAttempts) {
            //: Error when Safari does not start while Nadrix reads Safari profiles.
            throw SafariError(localized("Cannot activate Safari after 10 tries. Try to re-launch Safari manually and "
                                        "try again."));
        }
        co_await environment.sleep(1s);
        environment.scripting->openApplicationHidden(applicationPath);
    }
}

// Nothing awaits this task, so exceptions have to end here, in the log. The parameters are values
// because handOver can return, and its references can expire, before the coroutine finishes.
Task<> openWindow(Environment environment, OpenRequest request) {
    const auto open = request.isPrivate ? openPrivateWindow : openProfileWindow;
    try {
        co_await open(environment, request);
    } catch (const std::exception &error) {
        logger.error("failed to open in safari: %{public}s", error);
    }
}

} // namespace

Environment &Environment::shared() {
    static Environment environment{&Scripting::system(), &SafariLanguageLoader::shared(), sleepOnEventLoop};
    return environment;
}

Task<QStringList> readSafariProfiles(Environment environment, QString bundleIdentifier, QString applicationPath) {
    if (!environment.scripting->isProcessTrusted()) {
        //: Error when reading Safari profiles without Accessibility permission. Use the System Settings names as they
        //: appear in this language.
        throw SafariError(localized("Nadrix Helper needs accessibility permissions to be able to read Safari Profiles. "
                                    "You can enable them in System Settings > Privacy & Security > Accessibility."));
    }
    co_await launchSafariIfNeeded(environment, bundleIdentifier, applicationPath);
    const QString process = NadrixHandlerApp::getNameFromPath(applicationPath);
    const SafariLanguage language = co_await detectSafariLanguage(environment, process);
    const ProfileMenu menu = co_await listProfileMenuItems(environment, process, language);
    QStringList names;
    // Items that open no profile window yield no name and are dropped; the rest keep the menu's
    // order.
    for (const QString &title : menu.titles) {
        if (const auto name = language.profileName(title))
            names.append(*name);
    }
    co_return names;
}

Task<> openPrivateWindow(Environment environment, OpenRequest request) {
    // Refers into the coroutine's own copy of the request, so it stays valid across the co_await
    // below.
    const QString &appName = request.appName;
    logger.info("opening %ld in %{public}s", request.urls.size(), appName);
    QStringList links;
    for (const URL &url : std::as_const(request.urls)) {
        logger.info(links.isEmpty() ? "writing first url %{sensitive,mask.hash}s in %{public}s"
                                    : "writing next url %{sensitive,mask.hash}s in %{public}s",
                    url.absoluteString(), appName);
        links.append(url.absoluteString());
    }
    const QString script = Scripts::privateWindow(appName, links, request.newWindowForEachURL);
    logger.info("executing script in %{public}s", appName);
    try {
        // A script that could not be run makes execute throw, while one that failed comes back as
        // a message. Throwing that message here sends both cases to the same alert.
        const std::optional<QString> failure = co_await execute(environment, script);
        if (failure) {
            logger.error("script failed %{public}s - %{public}s", appName, *failure);
            throw SafariError(*failure);
        }
        logger.info("script executed");
    } catch (const SafariError &error) {
        Application::presentError(error);
    }
    logger.info("opening private window is done");
}

// Not a coroutine, so missing trust is thrown straight to the caller.
void handOver(const Environment &environment, const OpenRequest &request) {
    if (!environment.scripting->isProcessTrusted()) {
        //: Error when a link is meant for a private or profile window of Safari without Accessibility permission.
        throw SafariError(localized("Nadrix needs accessibility permissions to open Safari's private and profile "
                                    "windows."));
    }
    startTask(openWindow(environment, request));
}

} // namespace Safari
