/*
 * Locates the synced folder named in the defaults and hides the placeholders of files that are not
 * fetched yet. Callers use a file's real name throughout; it is translated to and from the
 * placeholder's name here.
 */
#include "platform/cloud/CloudFolder.h"

#include "platform/defaults/UserDefaults.h"
#include "platform/files/Files.h"

namespace {
const QString placeholderSuffix = ".icloud";
}

CloudFolder::CloudFolder(UserDefaults &defaults) {
    // The key is set by hand, perhaps while we run.
    defaults.synchronize();
    const QString path = defaults.string(defaultsKey).value_or(QString());
    // "~/Cloud" and "Cloud" both end up under the home folder, while an absolute path stays as it
    // is.
    if (!path.isEmpty())
        m_path = QDir::home().absoluteFilePath(path.startsWith("~/") ? path.mid(2) : path);
}

std::optional<QString> CloudFolder::containerPath() const {
    return hasAccount() && QFileInfo(m_path).isDir() ? std::optional(m_path) : std::nullopt;
}

QStringList CloudFolder::names(const QString &folder) {
    QStringList names = Files::names(folder);
    for (QString &name : names) {
        // ".a.txt.icloud" loses its suffix and then the leading dot, which leaves "a.txt".
        if (name.startsWith('.') && name.endsWith(placeholderSuffix))
            name = name.chopped(placeholderSuffix.size()).mid(1);
    }
    // A file and its placeholder can be present together and then yield the same name twice.
    names.removeDuplicates();
    return names;
}

std::optional<bool> CloudFolder::isDownloaded(const QString &file) {
    const QString item = itemOnDisk(file);
    // itemOnDisk returns the file's own path even when nothing is there, so existence has to be
    // tested before the comparison means anything.
    return QFileInfo::exists(item) ? std::optional(item == file) : std::nullopt;
}

QString CloudFolder::itemOnDisk(const QString &file) {
    const QFileInfo info(file);
    const QString placeholder = info.path() + "/." + info.fileName() + placeholderSuffix;
    return !info.exists() && QFileInfo::exists(placeholder) ? placeholder : file;
}
