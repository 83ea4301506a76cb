#pragma once

#include <QString>

/// A path under the throwaway desktop's home folder.
QString homePath(const QString &relativePath);
/// Creates the folders on the way and returns the path. Throws on failure.
QString writeFile(const QString &path, const QByteArray &contents);
/// Empty for a file that cannot be read.
QByteArray readFile(const QString &path);
