/*
 * Sends a browser to the reader of its family and gives both readers their access to files.
 * Listing a folder reports its failures, while reading a file turns them into empty bytes.
 */
#include "app/profiles/ProfileReader.h"

#include "app/profiles/ProfileDiscoveryError.h"
#include "core/catalogue/KnownBundles.h"

#include <filesystem>

namespace ProfileReader {

Task<QList<BrowserProfile>> readProfiles(QString bundleIdentifier) {
    const QString root = KnownBundles::dataFolder(bundleIdentifier);
    if (KnownBundles::isChromium(bundleIdentifier))
        co_return readChromiumProfiles(root);
    if (KnownBundles::isFirefox(bundleIdentifier))
        co_return co_await readFirefoxProfiles(root);
    co_return {};
}

std::optional<QStringList> listDirectory(const QString &folder) {
    // QDir would not tell an empty folder from one that it may not read.
    std::error_code error;
    std::filesystem::directory_iterator entry(QFile::encodeName(folder).toStdString(), error);
    QStringList names;
    // A failed step sets the error and ends the loop; the checks below then decide what it means.
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (const QString name = QFile::decodeName(entry->path().filename().c_str()); !name.startsWith('.'))
            names.append(name);
    }
    if (error == std::errc::no_such_file_or_directory)
        return std::nullopt;
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        throw ProfileDiscoveryError::accessDenied(folder);
    if (error)
        throw ProfileDiscoveryError::readFailed(folder, QString::fromStdString(error.message()));
    // The system lists names in no fixed order. Sorting keeps the order of profiles and pictures,
    // and the choice of database, the same between runs.
    names.sort();
    return names;
}

QByteArray contentsOf(const QString &path) {
    QFile file(path);
    // The check comes before opening, since opening a pipe could block.
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ProfileReader
