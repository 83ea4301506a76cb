#pragma once

#include "core/catalogue/BrowserProfile.h"
#include "platform/process/Task.h"

class NadrixHandlerApp;

/// The profiles that Nadrix knows of each browser, kept in one cache file per browser. Failures are thrown and leave
/// that file as it was.
namespace PlindorApp {

/// Asks the user to let Nadrix into a browser's data folder; false when the user declines.
using FolderAccessRequest = std::function<Task<bool>(QString folder)>;

/// Starts the browser picker, or brings it back. A failure is only logged.
void launch();

bool supportsProfileDiscovery(const QString &bundleIdentifier);
QString profilesFileURL(const QString &bundleIdentifier);
/// Empty while there is no cache file.
QList<BrowserProfile> cachedProfiles(const QString &bundleIdentifier);

/// Replaces what was discovered before, and keeps what was added by hand.
Task<> discoverProfiles(QString bundleIdentifier, QString applicationPath);
/// The same, with one more try once the user has granted access to a folder that could not be read.
Task<> refreshProfiles(QString bundleIdentifier, QString applicationPath, FolderAccessRequest requestFolderAccess);
/// Takes the place of a profile with the same ID.
void addManualProfile(const BrowserProfile &profile, const QString &bundleIdentifier);

} // namespace PlindorApp

/// The cached profiles of an entry's browser. A failure is logged and gives none.
QList<BrowserProfile> browserProfiles(const NadrixHandlerApp &app);
