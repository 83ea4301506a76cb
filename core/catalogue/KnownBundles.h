#pragma once

#include <QHash>
#include <QString>

/// The browsers whose command lines and profile files Nadrix knows.
namespace KnownBundles {

inline const QString safari = "com.apple.Safari";

/// From a bundle identifier, matched exactly, to the browser's data folder relative to appSupportRoot().
const QHash<QString, QString> &chromiumFolderMap();
const QHash<QString, QString> &firefoxFolderMap();

bool isChromium(const QString &bundleIdentifier);
bool isFirefox(const QString &bundleIdentifier);
bool isEdge(const QString &bundleIdentifier);

QString appSupportRoot();
/// Where the browser keeps its profiles: the first of its possible places that exists, else the one under
/// appSupportRoot(). Empty for a browser of neither family.
QString dataFolder(const QString &bundleIdentifier);

} // namespace KnownBundles
