#pragma once

#include <QString>

#include <functional>
#include <optional>

/// Apple Archive files compressed with LZFSE. Failures are thrown, and what was written by then is the caller's to
/// remove.
namespace Archive {

/// Packs the files and folders inside `folder` into a new file that only the user can read.
void write(const QString &archive, const QString &folder);

/// The most that an archive may unpack to. Real stores stay far below it, however well they pack: an emptied one packs
/// hundreds of times smaller. An archive that declares more is refused before anything is unpacked.
constexpr quint64 largestContent = 4ULL << 30;

/// How far a long step has come, from 0 to 1. Called on the thread that does the step.
using Progress = std::function<void(double done)>;

/// Unpacks into an empty folder. The archive is not trusted: anything but regular files and folders inside that
/// folder is refused, an item given twice too, and so is more than largestContent or half of the room left on the disk.
void extract(const QString &archive, const QString &folder, const Progress &progress = {});

/// The content of the file at `path` in the archive, read without unpacking anything else. None when there is no such
/// file or it is larger than `largest`. The archive is checked as extract() does, but the disk's room does not count.
std::optional<QByteArray> readMember(const QString &archive, const QString &path, qsizetype largest);

} // namespace Archive
