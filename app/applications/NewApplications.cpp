/*
 * Turns a chosen application, or a new script, into an entry at the end of a handler's list.
 * Discovered applications are listed with their cached profiles, and a choice among them or a
 * browsed path arrives as a NewApplication for addApp. That function inserts straight into the
 * handler's context, while newScriptApp works in a child context behind an edit operation. Both
 * share the same step for the order and the link to the handler.
 */
#include "app/applications/NewApplications.h"

#include "app/profiles/PlindorApp.h"
#include "app/routing/Handlers.h"
#include "platform/log/Logger.h"
#include "platform/text/Collation.h"
#include "platform/text/Localized.h"
#include "platform/workspace/DesktopEntry.h"

namespace {

// The new order is one above the last: 4 gives 5, and an empty handler gives 1. At INT_MAX the
// handler renumbers first, since adding one would overflow. The others are read before the app is
// linked to the handler.
void appendTo(NadrixHandler &handler, NadrixHandlerApp &app) {
    const QList<NadrixHandlerApp *> others = handler.apps();
    if (!others.isEmpty() && others.last()->appOrder() == INT_MAX)
        handler.updateAppsOrder();
    app.appOrder = others.isEmpty() ? 1 : others.last()->appOrder() + 1;
    app.handler = &handler;
}

bool isZoom(const QString &bundleIdentifier) {
    // The Flatpak's ID, or that of the native package.
    return bundleIdentifier.startsWith("us.zoom.") || bundleIdentifier == "Zoom";
}

void rewriteMeetingLinks(NadrixHandlerApp &app) {
    app.rewriteURL = true;
    app.rewriteURLType = NadrixHandlerAppRewriteURLType::regex;
    // Group 1 is the optional subdomain with its dot, 2 the meeting number and 4 the query without
    // its question mark. Subdomain "us02.", path "/j/123" and query "pwd=x" end up as
    // "us02.zoom.us/join?confno=123&pwd=x".
    app.rewriteURLRegex = R"(https:\/\/([^.]+\.)?zoom\.us\/\w\/(\d+)(\?(.*))?)";
    app.rewriteURLRegexSubstitution = "zoommtg://$1zoom.us/join?confno=$2&$4";
}

QString defaultScript() {
    //: The example command of a new zsh script. Keep "$url".
    const QString command = localized("open -a 'Preview.app' --new --url \"$url\"");
    return "#!/bin/zsh\n\nfor url in \"$@\"; do\n  " + command + "\ndone";
}

} // namespace

NewApplication NewApplication::browsed(const QString &path) {
    // A path that yields no desktop entry is kept, with an empty identifier.
    const auto entry = DesktopEntry::fromPath(path);
    return {.bundleIdentifier = entry ? entry->identifier() : QString(), .path = path};
}

QList<SystemDiscoveredApp> loadDiscoveredApps(const NadrixHandler &handler) {
    QList<SystemDiscoveredApp> apps = systemApplications(handler);
    QHash<QString, QString> names;
    for (SystemDiscoveredApp &app : apps) {
        names[app.path] = NadrixHandlerApp::getNameFromPath(app.path);
        // Caught for each application, so one unreadable cache is logged and the rest of the list
        // still loads.
        try {
            if (PlindorApp::supportsProfileDiscovery(app.bundleIdentifier))
                app.profiles = PlindorApp::cachedProfiles(app.bundleIdentifier);
        } catch (const std::exception &error) {
            applicationLogger.error("Failed to discover profiles for bundleId: %{public}s. %{public}s",
                                    app.bundleIdentifier, error);
        }
    }
    return sortedByName(apps, [&](const SystemDiscoveredApp &app) { return names.value(app.path); });
}

NadrixHandlerApp *addApp(NadrixHandler &handler, const NewApplication &application) {
    auto *app = handler.context().insert<NadrixHandlerApp>();
    app->name = NadrixHandlerApp::getNameFromPath(application.path);
    app->path = application.path;
    app->bundleIdentifier = application.bundleIdentifier;
    appendTo(handler, *app);
    // Private mode counts as using profiles even when no profile was chosen.
    app->browserUseProfiles = application.profile || application.privateMode;
    app->browserProfilePrivate = application.privateMode;
    if (application.profile)
        storeProfile(*app, *application.profile);
    // Must follow storeProfile, which sets the icon tested here.
    if (!app->browserProfileIcon().isNull())
        app->iconOverlay = "@profileicon";
    if (handler.isBrowserHandler() && isZoom(application.bundleIdentifier))
        rewriteMeetingLinks(*app);
    return app;
}

EditOperation<NadrixHandlerApp> newScriptApp(NadrixHandler &handler) {
    const auto edit = EditOperation<NadrixHandlerApp>::creating(handler.context());
    NadrixHandlerApp &app = *edit.childObject;
    //: Default name of a new zsh script application
    app.name = localized("Script");
    app.scriptType = "zsh";
    app.path = "/bin/zsh";
    app.bundleIdentifier = "com.apple.shell";
    app.script = defaultScript();
    // The handler is looked up in the child context, so that the script is linked to an object of
    // its own context.
    appendTo(*edit.childContext->objectFor(&handler), app);
    return edit;
}

void storeProfile(NadrixHandlerApp &app, const BrowserProfile &profile) {
    // An index beyond int is clamped, so 3000000000 is stored as 2147483647. Without an index the
    // number is left as it was.
    if (profile.index)
        app.browserProfileNumber = int(std::clamp<qint64>(*profile.index, INT_MIN, INT_MAX));
    // Safari's profiles are identified by name, those of other browsers by folder, or by an empty
    // text if there is none.
    app.browserProfileName = app.isSafari() ? profile.name : profile.folder.value_or("");
    app.browserProfileDisplayName = profile.name;
    app.browserProfileIcon = profile.image;
}
