#include "native-host/host/HandOver.h"

#include "native-host/protocol/Frames.h"
#include "platform/client/NadrixClient.h"

#include <QCoreApplication>
#include <QDir>

namespace {

std::optional<QString> containingAppURL() {
    const QString executable = QCoreApplication::applicationFilePath();
    hostLogger.debug("Executable path: %s", executable);
    // Works on the text of the path alone: /Applications/Nadrix.app/Contents/MacOS/host loses its
    // last three parts and becomes /Applications/Nadrix.app.
    const QString candidate = QDir::cleanPath(executable + "/../../..");
    if (!candidate.endsWith(".app")) {
        hostLogger.error("Derived path is not an app bundle: %s", candidate);
        return std::nullopt;
    }
    if (!QFileInfo::exists(candidate)) {
        hostLogger.error("Containing app does not exist at path: %s", candidate);
        return std::nullopt;
    }
    hostLogger.info("Found containing app at: %s", candidate);
    return candidate;
}

// The tab's own url and active flag are not passed on.
QList<URLQueryItem> queryItems(const NativeMessage::TabInfo &tab) {
    QList<URLQueryItem> items;
    if (tab.title && !tab.title->isEmpty())
        items.append(URLQueryItem{"title", tab.title});
    if (tab.id)
        items.append(URLQueryItem{"tabId", QString::number(*tab.id)});
    if (tab.windowId)
        items.append(URLQueryItem{"windowId", QString::number(*tab.windowId)});
    // A missing item means that the state is unknown, which is not the same as "false".
    if (tab.incognito)
        items.append(URLQueryItem{"incognito", *tab.incognito ? "true" : "false"});
    return items;
}

Task<bool> fallBack(URL url, std::chrono::milliseconds timeLimit) {
    bool isAccepted = true;
    try {
        co_await openWithRegisteredNadrix(url, timeLimit);
    } catch (const std::exception &) {
        isAccepted = false;
    }
    hostLogger.info("URL scheme fallback %s", isAccepted ? "succeeded" : "failed");
    co_return isAccepted;
}

} // namespace

std::optional<URL> handOverURL(const NativeMessage &request) {
    // A source of "popup" is sent as "browserExtension:popup".
    QList<URLQueryItem> items{{"url", request.url}, {"source", "browserExtension:" + request.source}};
    if (request.browser)
        items.append(URLQueryItem{"browser", request.browser});
    if (request.tabInfo)
        items += queryItems(*request.tabInfo);

    URLComponents components;
    components.setScheme("nadrix");
    components.setHost("open");
    components.setQueryItems(items);
    return URL::fromComponents(components);
}

Task<bool> handOverToNadrix(NativeMessage request, std::chrono::milliseconds timeLimit) {
    // Only a precondition: the path found is not handed to openWithNadrix.
    if (!containingAppURL()) {
        hostLogger.error("Failed to determine containing Nadrix app path");
        co_return false;
    }
    const std::optional<URL> url = handOverURL(request);
    if (!url) {
        hostLogger.error("Failed to construct nadrix:// URL");
        co_return false;
    }
    hostLogger.info("Opening URL in Nadrix app: %s", url->absoluteString());
    try {
        const QList<URL> urls{*url};
        co_await openWithNadrix(urls, timeLimit);
        hostLogger.info("Successfully launched containing Nadrix app with URL");
        co_return true;
    } catch (const std::exception &error) {
        hostLogger.error("Failed to launch containing Nadrix app: %s", error);
        // A Nadrix that is only slow would open the link twice, and one that said no would say it again.
        if (dynamic_cast<const NoAnswerError *>(&error) || dynamic_cast<const RefusedError *>(&error))
            co_return false;
    }
    // Stands after the handler because co_await is not allowed inside one. The second attempt is
    // given the whole timeLimit anew.
    co_return co_await fallBack(*url, timeLimit);
}
