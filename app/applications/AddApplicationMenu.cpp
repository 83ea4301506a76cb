#include "app/applications/AddApplicationMenu.h"

#include "app/applications/ProfileRefresh.h"
#include "app/profiles/PlindorApp.h"
#include "core/catalogue/KnownBundles.h"
#include "platform/text/Localized.h"
#include "ui/apps/AppIconArtwork.h"
#include "ui/theme/Symbols.h"

namespace {

QString privateTitle(const QString &bundleIdentifier, const BrowserProfile &profile) {
    if (KnownBundles::isChromium(bundleIdentifier) && !KnownBundles::isEdge(bundleIdentifier)) {
        //: Add-application menu item: browser profile in Chrome's private mode, named as Chrome names it; %@ is the
        //: profile name
        return localized("%@ — Incognito", profile.name);
    }
    //: Add-application menu item: browser profile in private browsing mode (Firefox, Edge), named as Safari names it;
    //: %@ is the profile name
    return localized("%@ — Private", profile.name);
}

} // namespace

void AddApplicationMenu::fill(QMenu &menu, const QList<SystemDiscoveredApp> &discoveredApps) const {
    addCaption(menu, localized("Discovered apps"));
    //: Add-application menu: the only line under "Discovered apps" when no installed application takes the type.
    if (discoveredApps.isEmpty())
        menu.addAction(localized("No application on this computer opens these"))->setEnabled(false);
    for (const SystemDiscoveredApp &app : discoveredApps) {
        const QString name = NadrixHandlerApp::getNameFromPath(app.path);
        const QIcon icon = NadrixHandlerApp::getApplicationImage(app.path);
        const bool hasProfiles = PlindorApp::supportsProfileDiscovery(app.bundleIdentifier);
        QMenu &home = hasProfiles ? addSubmenu(menu, name, icon) : menu;
        addItem(home, name, std::bind(add, NewApplication{app.bundleIdentifier, app.path}), icon);
        if (hasProfiles)
            fillProfileMenu(home, app);
    }
    menu.addSeparator();
    addCaption(menu, localized("Custom"));
    addItem(menu, localized("Add zsh script…"), addScript, symbol("apple.terminal"));
    addItem(menu, localized("Browse…"), browse, symbol("folder"));
}

void AddApplicationMenu::fillProfileMenu(QMenu &menu, const SystemDiscoveredApp &browser) const {
    const QString &identifier = browser.bundleIdentifier;
    const QIcon icon = NadrixHandlerApp::getApplicationImage(browser.path);
    const auto adding = [&](const std::optional<BrowserProfile> &profile, bool privateMode) {
        return std::bind(add, NewApplication{identifier, browser.path, profile, privateMode});
    };
    const bool hasPrivateProfiles = KnownBundles::isChromium(identifier) || KnownBundles::isFirefox(identifier);

    menu.addSeparator();
    addCaption(menu, localized("Profiles"));
    for (const BrowserProfile &profile : browser.profiles) {
        addItem(menu, profile.name, adding(profile, false), profile.image.isNull() ? icon : iconOf(profile.image));
        if (hasPrivateProfiles)
            addItem(menu, privateTitle(identifier, profile), adding(profile, true), icon);
    }
    if (!hasPrivateProfiles) {
        //: Add-application menu item: Safari in private browsing mode, named as Safari names it
        addItem(menu, localized("Private"), adding(std::nullopt, true), icon);
    }
    menu.addSeparator();
    addItem(menu, localized("Refresh Profiles"), std::bind(refreshProfiles, browser), symbol(refreshSymbol));
}
