/*
 * Takes an exclusive flock() on the folder's own descriptor without waiting, and gives up only
 * when that would block.
 */
#include "platform/session/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>

FolderLock::FolderLock(const QString &path)
    : m_folder(open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

bool FolderLock::tryLock() {
    // A folder that did not open fails here with EBADF, which also gives true.
    return flock(m_folder.get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}
