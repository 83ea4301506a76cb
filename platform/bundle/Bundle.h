#pragma once

#include <QString>

/// The installed Nadrix that the running program belongs to.
namespace Bundle {

/// Also the bus name and the ID of the desktop entry.
QString identifier();
QString version();
QString build();

/// The folder "Nadrix.app", found from the place of the running executable.
QString path();
/// A path under "Nadrix.app/Contents", such as "Helpers/trindle".
QString contentsPath(const QString &relativePath);
/// A path under the install prefix, such as "bin/nadrix".
QString prefixPath(const QString &relativePath);

} // namespace Bundle
