#pragma once

#include "core/catalogue/BrowserProfile.h"
#include "core/model/NadrixHandlerApp.h"
#include "core/store/EditOperation.h"

/// What can be added to a handler, and the entry that each becomes.

struct NewApplication {
    QString bundleIdentifier;
    QString path;
    std::optional<BrowserProfile> profile;
    bool privateMode = false;

    /// For a desktop entry or a plain executable that the user picked.
    static NewApplication browsed(const QString &path);
};

/// What the system offers for the handler, by name, with the cached profiles of each browser.
QList<SystemDiscoveredApp> loadDiscoveredApps(const NadrixHandler &handler);

/// Adds an entry below the others. Does not save.
NadrixHandlerApp *addApp(NadrixHandler &handler, const NewApplication &application);
/// A zsh script below the other entries, which exists only once the operation is saved.
EditOperation<NadrixHandlerApp> newScriptApp(NadrixHandler &handler);

/// Makes the entry name this profile, and leaves it to the caller whether that profile is used.
void storeProfile(NadrixHandlerApp &app, const BrowserProfile &profile);
