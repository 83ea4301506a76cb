#pragma once

#include <QString>

/// Apple Archive files compressed with LZFSE. Failures are thrown, and what was written by then is the caller's to
/// remove.
namespace Archive {

/// Packs the files and folders inside `folder` into a new file that only the user can read.
void write(const QString &archive, const QString &folder);

/// Unpacks into an empty folder. The archive is not trusted: anything but regular files and folders inside that
/// folder is refused, and so is more than the disk has room for.
void extract(const QString &archive, const QString &folder);

} // namespace Archive
