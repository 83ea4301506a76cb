/*
 * Lists a Chromium browser's profiles by walking the folders in its data folder. Those folders
 * decide which profiles exist; the info cache in "Local State" only adds a name and an icon, with
 * the profile's "Preferences" as second source of the name. The picture is the first candidate
 * file that decodes as an image. Damaged files cost a name or a picture, while a data folder that
 * cannot be listed ends the whole read with an exception.
 */
#include "app/profiles/ProfileDiscoveryError.h"
#include "app/profiles/ProfileReader.h"
#include "platform/text/JsonReader.h"
#include "platform/text/Numbers.h"

using namespace ProfileReader;

namespace {

struct ChromiumProfileInfo {
    QString name;
    QString avatarIcon;
};

/// The object "profile" of "Local State" or "Preferences". Throws when the file is unusable.
JsonReader profileSection(const QString &path) {
    const JsonReader file(JsonReader::parse(contentsOf(path)));
    return JsonReader(file.required<QJsonObject>("profile"));
}

/// By the name of the profile's folder.
QHash<QString, ChromiumProfileInfo> readInfoCache(const QString &root) try {
    const QJsonObject entries = profileSection(root + "/Local State").required<QJsonObject>("info_cache");
    QHash<QString, ChromiumProfileInfo> infoCache;
    for (const QString &folder : entries.keys()) {
        const JsonReader info(entries[folder]);
        infoCache[folder] = {info.optional<QString>("name").value_or(""),
                             info.optional<QString>("avatar_icon").value_or("")};
    }
    return infoCache;
} catch (const Error &) {
    // With an empty cache, names come from "Preferences" and pictures from the files in the
    // profile's folder.
    return {};
}

QString nameInPreferences(const QString &profile) try {
    return profileSection(profile + "/Preferences").required<QString>("name");
} catch (const Error &) {
    return {};
}

// A picture folder that may not be read gives no candidates, so it cannot make the whole discovery
// fail.
QStringList filesIn(const QString &folder) try {
    QStringList paths;
    for (const QString &name : listDirectory(folder).value_or(QStringList()))
        paths.append(folder + '/' + name);
    return paths;
} catch (const ProfileDiscoveryError &) {
    return {};
}

/// Where the picture may be, the best place first.
QStringList imageCandidates(const QString &profile, const QString &root, const QString &icon) {
    static const QString builtInAvatar = "chrome://theme/IDR_PROFILE_AVATAR_";
    QStringList paths;
    // Other icons are paths relative to the data folder. A theme address names no file there.
    if (!icon.isEmpty() && !icon.startsWith("chrome://theme/"))
        paths.append(root + '/' + icon);
    if (icon.startsWith(builtInAvatar)) {
        // An icon ending in "AVATAR_26" leads to "Avatar Icons/26"; a suffix that is no number
        // adds no candidate.
        if (const auto number = decimalInteger(QString(icon).remove(builtInAvatar)))
            paths.append(profile + "/Avatar Icons/" + QString::number(*number));
    }
    paths.append(profile + "/Account Avatar");
    for (const char *folder : {"/Accounts/Avatar Images", "/Avatar Icons", "/Avatar Images"})
        paths += filesIn(profile + folder);
    return paths;
}

PngImage chromiumProfileImage(const QString &profile, const QString &root, const QString &icon) {
    for (const QString &path : imageCandidates(profile, root, icon)) {
        // A missing file gives empty bytes and so a null image, which moves the search on to the
        // next candidate.
        if (const QImage image = QImage::fromData(contentsOf(path)); !image.isNull())
            return PngImage(image);
    }
    return {};
}

} // namespace

QList<BrowserProfile> ProfileReader::readChromiumProfiles(const QString &root) {
    const QStringList folders = listDirectory(root).value_or(QStringList());
    const QHash<QString, ChromiumProfileInfo> infoCache = readInfoCache(root);
    QList<BrowserProfile> profiles;
    for (const QString &folder : folders) {
        const QString profile = root + '/' + folder;
        // "Profile 1" passes and "Guest Profile" does not, because only the start of the name
        // counts.
        if ((folder != "Default" && !folder.startsWith("Profile")) || !QFileInfo(profile).isDir())
            continue;
        // The hash is const, so a folder that it lacks gives empty strings and adds no entry.
        const ChromiumProfileInfo info = infoCache[folder];
        const QString name = info.name.isEmpty() ? nameInPreferences(profile) : info.name;
        profiles.append({.name = name.isEmpty() ? folder : name,
                         .image = chromiumProfileImage(profile, root, info.avatarIcon),
                         .folder = folder});
    }
    return profiles;
}
