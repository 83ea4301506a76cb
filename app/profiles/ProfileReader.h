#pragma once

#include "core/catalogue/BrowserProfile.h"
#include "platform/process/Task.h"

/// Reads the profiles of a browser from its own files, which it never changes. `root` is the browser's data folder.
///
/// Only a folder that cannot be listed is a failure, a ProfileDiscoveryError. A damaged file counts as a missing one.
namespace ProfileReader {

/// Empty for a browser of neither family.
Task<QList<BrowserProfile>> readProfiles(QString bundleIdentifier);

QList<BrowserProfile> readChromiumProfiles(const QString &root);
/// From the database of the profile groups or, when that has none, from "profiles.ini".
Task<QList<BrowserProfile>> readFirefoxProfiles(QString root);

/// The names in a folder, sorted and without the hidden ones; none when the folder does not exist.
std::optional<QStringList> listDirectory(const QString &folder);
/// Empty for anything but a readable regular file.
QByteArray contentsOf(const QString &path);

} // namespace ProfileReader
