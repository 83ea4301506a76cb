/*
 * Keeps a JSON cache file of profiles for each browser and fills it on request. Discovery picks a
 * source by browser, merges the result with the profiles added by hand and replaces the file in
 * one step. Refreshing wraps discovery in a request for folder access and a second try. Readers
 * see only the cache, so new profiles show up there once a discovery has finished.
 */
#include "app/profiles/PlindorApp.h"

#include "app/profiles/ProfileDiscoveryError.h"
#include "app/profiles/ProfileReader.h"
#include "app/safari/Safari.h"
#include "core/application/Application.h"
#include "core/catalogue/KnownBundles.h"
#include "core/model/NadrixHandlerApp.h"
#include "platform/bundle/Bundle.h"
#include "platform/log/Logger.h"
#include "platform/process/Environment.h"
#include "platform/process/Process.h"
#include "platform/text/Localized.h"

#include <QSaveFile>

namespace {

/// A damaged cache must not stand in the way of writing a new one.
QList<BrowserProfile> usableCachedProfiles(const QString &bundleIdentifier) try {
    return PlindorApp::cachedProfiles(bundleIdentifier);
} catch (const Error &) {
    return {};
}

// QSaveFile writes to a temporary file and puts it in place at commit(). Whichever of the three
// steps fails, the previous cache remains.
void writeCache(const QString &bundleIdentifier, const QList<BrowserProfile> &profiles) {
    QSaveFile file(PlindorApp::profilesFileURL(bundleIdentifier));
    if (!file.open(QIODevice::WriteOnly) || file.write(BrowserProfile::encode(profiles)) < 0 || !file.commit())
        throw Error(localized("Failed to write “%@”: %@", file.fileName(), file.errorString()));
}

QList<BrowserProfile> mergeDiscoveredProfiles(const QList<BrowserProfile> &discovered,
                                              const QList<BrowserProfile> &cached) {
    QList<BrowserProfile> merged = discovered;
    for (const BrowserProfile &profile : cached) {
        // Discovered profiles win over cached ones with the same ID, and cached ones that were
        // themselves discovered are dropped. With A and B discovered, and B (manual), C (manual)
        // and D (discovered) in the cache, the result is A, B, C.
        if (profile.manual && std::ranges::count(discovered, profile.id(), &BrowserProfile::id) == 0)
            merged.append(profile);
    }
    return merged;
}

bool isSafari(const QString &bundleIdentifier) {
    return bundleIdentifier.compare(KnownBundles::safari, Qt::CaseInsensitive) == 0;
}

Task<QList<BrowserProfile>> safariProfiles(QString bundleIdentifier, QString applicationPath) {
    const Safari::Environment &environment = Safari::Environment::shared();
    const QStringList names = co_await Safari::readSafariProfiles(environment, bundleIdentifier, applicationPath);
    QList<BrowserProfile> profiles;
    // The size before appending is the position in the list that Safari gave, so the first name
    // gets index 0 and the second 1.
    for (const QString &name : names)
        profiles.append({.name = name, .index = profiles.size()});
    co_return profiles;
}

/// Chooses the source of a browser's profiles. The path is for a browser that has to be asked itself.
Task<QList<BrowserProfile>> currentProfiles(const QString &bundleIdentifier, const QString &applicationPath) {
    // This is no coroutine; it passes on the task of another. The references need not outlive the
    // call, because both callees take their strings by value.
    if (isSafari(bundleIdentifier))
        return safariProfiles(bundleIdentifier, applicationPath);
    return ProfileReader::readProfiles(bundleIdentifier);
}

} // namespace

namespace PlindorApp {

void launch() try {
    const QString program = Bundle::contentsPath("Helpers/Plindor.app/Contents/bin/Plindor");
    startDetached({.arguments = {QFile::encodeName(program)}, .environment = sessionEnvironment()});
} catch (const Error &error) {
    applicationLogger.error("failed to open Plindor. %{public}s", error);
}

bool supportsProfileDiscovery(const QString &bundleIdentifier) {
    return KnownBundles::isChromium(bundleIdentifier) || KnownBundles::isFirefox(bundleIdentifier) ||
           isSafari(bundleIdentifier);
}

QString profilesFileURL(const QString &bundleIdentifier) {
    // The identifier becomes part of a file name. A slash would lead into another folder, and a
    // null character would end the path early.
    if (bundleIdentifier.contains('/') || bundleIdentifier.contains(QChar::Null))
        throw Error(localized("“%@” is not the identifier of an application.", bundleIdentifier));
    return Application::getApplicationSupportURL() + "/profiles." + bundleIdentifier + ".json";
}

QList<BrowserProfile> cachedProfiles(const QString &bundleIdentifier) {
    QFile file(profilesFileURL(bundleIdentifier));
    // No file is the normal state before the first discovery, unlike one that exists and cannot be
    // opened.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw ProfileDiscoveryError::readFailed(file.fileName(), file.errorString());
    return BrowserProfile::decode(file.readAll());
}

Task<> discoverProfiles(QString bundleIdentifier, QString applicationPath) {
    // An exception here leaves before anything is written. The cache is read only after the wait,
    // so a profile added by hand in the meantime is kept.
    const QList<BrowserProfile> discovered = co_await currentProfiles(bundleIdentifier, applicationPath);
    writeCache(bundleIdentifier, mergeDiscoveredProfiles(discovered, usableCachedProfiles(bundleIdentifier)));
}

Task<> refreshProfiles(QString bundleIdentifier, QString applicationPath, FolderAccessRequest requestFolderAccess) {
    // A coroutine may not wait inside a catch block, so the exception is carried out of it in this
    // pointer.
    std::exception_ptr denial;
    try {
        co_await discoverProfiles(bundleIdentifier, applicationPath);
        co_return;
    } catch (const ProfileDiscoveryError &error) {
        // Only a denial can be cured by asking the user; every other failure goes straight to the
        // caller.
        if (error.kind() != ProfileDiscoveryError::Kind::accessDenied)
            throw;
        denial = std::current_exception();
    }
    const bool isGranted = co_await requestFolderAccess(KnownBundles::dataFolder(bundleIdentifier));
    // The caller gets the first denial with its text, as if nobody had been asked.
    if (!isGranted)
        std::rethrow_exception(denial);
    // A failure of this second try goes to the caller, with no further request.
    co_await discoverProfiles(bundleIdentifier, applicationPath);
}

void addManualProfile(const BrowserProfile &profile, const QString &bundleIdentifier) {
    QList<BrowserProfile> profiles = usableCachedProfiles(bundleIdentifier);
    // A replaced profile moves to the end of the list. The next discovery keeps the new one only
    // if its `manual` flag is set, which is up to the caller.
    profiles.removeIf([&](const BrowserProfile &cached) { return cached.id() == profile.id(); });
    profiles.append(profile);
    writeCache(bundleIdentifier, profiles);
}

} // namespace PlindorApp

QList<BrowserProfile> browserProfiles(const NadrixHandlerApp &app) try {
    return PlindorApp::cachedProfiles(app.bundleIdentifier());
} catch (const Error &error) {
    Logger("NadrixHandlerApp").error("failed to read browser profiles: %{public}s", error);
    return {};
}
