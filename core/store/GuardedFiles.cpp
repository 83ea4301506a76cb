#include "core/store/GuardedFiles.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr char name[] = "nadrix-guarded";

sqlite3_vfs *systemFiles() {
    static sqlite3_vfs *const found = sqlite3_vfs_find(nullptr);
    return found;
}

/// SQLite allocates the system's own file right behind it.
struct GuardedFile {
    sqlite3_file base;
    sqlite3_file *real;
    /// Of a main database only; from sqlite3_malloc().
    char *sharedMemoryPath;
    /// The file that is mapped, even after its name has gone: a descriptor that can only be asked about it.
    int sharedMemory;
};

GuardedFile &guarded(sqlite3_file *file) {
    return *reinterpret_cast<GuardedFile *>(file);
}

sqlite3_file *real(sqlite3_file *file) {
    return guarded(file).real;
}

/// A mapping of a file that may no longer change faults on its next write.
bool mayWriteSharedMemory(const GuardedFile &file) {
    struct statx facts {};
    if (file.sharedMemory < 0 || statx(file.sharedMemory, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, 0, &facts) != 0)
        return true;
    constexpr unsigned long long forbidding = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
    return (facts.stx_attributes & facts.stx_attributes_mask & forbidding) == 0;
}

void forgetSharedMemory(GuardedFile &file) {
    if (file.sharedMemory >= 0)
        ::close(std::exchange(file.sharedMemory, -1));
}

int closeFile(sqlite3_file *file) {
    forgetSharedMemory(guarded(file));
    sqlite3_free(std::exchange(guarded(file).sharedMemoryPath, nullptr));
    return real(file)->pMethods->xClose(real(file));
}

int readFile(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset) {
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}

int writeFile(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset) {
    return real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
}

int truncateFile(sqlite3_file *file, sqlite3_int64 size) {
    return real(file)->pMethods->xTruncate(real(file), size);
}

int syncFile(sqlite3_file *file, int flags) {
    return real(file)->pMethods->xSync(real(file), flags);
}

int sizeOfFile(sqlite3_file *file, sqlite3_int64 *size) {
    return real(file)->pMethods->xFileSize(real(file), size);
}

int lockFile(sqlite3_file *file, int level) {
    // Closing the last connection takes this lock, and then checkpoints without asking for the shared memory's.
    if (level == SQLITE_LOCK_EXCLUSIVE && !mayWriteSharedMemory(guarded(file)))
        return SQLITE_BUSY;
    return real(file)->pMethods->xLock(real(file), level);
}

int unlockFile(sqlite3_file *file, int level) {
    return real(file)->pMethods->xUnlock(real(file), level);
}

int checkReservedLock(sqlite3_file *file, int *result) {
    return real(file)->pMethods->xCheckReservedLock(real(file), result);
}

int controlFile(sqlite3_file *file, int operation, void *argument) {
    return real(file)->pMethods->xFileControl(real(file), operation, argument);
}

int sectorSize(sqlite3_file *file) {
    return real(file)->pMethods->xSectorSize(real(file));
}

int deviceCharacteristics(sqlite3_file *file) {
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}

int shmMap(sqlite3_file *file, int region, int regionSize, int extends, void volatile **memory) {
    GuardedFile &self = guarded(file);
    if (extends && !mayWriteSharedMemory(self))
        return SQLITE_READONLY;
    const int result = real(file)->pMethods->xShmMap(real(file), region, regionSize, extends, memory);
    if (result != SQLITE_OK || !*memory)
        return result;
    if (self.sharedMemory < 0 && self.sharedMemoryPath)
        self.sharedMemory = ::open(self.sharedMemoryPath, O_PATH | O_CLOEXEC);
    return result;
}

int shmLock(sqlite3_file *file, int offset, int count, int flags) {
    // SQLite writes to the shared memory only under an exclusive lock, which reading transactions take too.
    if ((flags & SQLITE_SHM_LOCK) && (flags & SQLITE_SHM_EXCLUSIVE) && !mayWriteSharedMemory(guarded(file)))
        return SQLITE_READONLY;
    return real(file)->pMethods->xShmLock(real(file), offset, count, flags);
}

void shmBarrier(sqlite3_file *file) {
    real(file)->pMethods->xShmBarrier(real(file));
}

int shmUnmap(sqlite3_file *file, int deletes) {
    forgetSharedMemory(guarded(file));
    return real(file)->pMethods->xShmUnmap(real(file), deletes);
}

int fetchPage(sqlite3_file *file, sqlite3_int64 offset, int amount, void **page) {
    return real(file)->pMethods->xFetch(real(file), offset, amount, page);
}

int unfetchPage(sqlite3_file *file, sqlite3_int64 offset, void *page) {
    return real(file)->pMethods->xUnfetch(real(file), offset, page);
}

constexpr sqlite3_io_methods methods{
    .iVersion = 3,
    .xClose = closeFile,
    .xRead = readFile,
    .xWrite = writeFile,
    .xTruncate = truncateFile,
    .xSync = syncFile,
    .xFileSize = sizeOfFile,
    .xLock = lockFile,
    .xUnlock = unlockFile,
    .xCheckReservedLock = checkReservedLock,
    .xFileControl = controlFile,
    .xSectorSize = sectorSize,
    .xDeviceCharacteristics = deviceCharacteristics,
    .xShmMap = shmMap,
    .xShmLock = shmLock,
    .xShmBarrier = shmBarrier,
    .xShmUnmap = shmUnmap,
    .xFetch = fetchPage,
    .xUnfetch = unfetchPage,
};

int openFile(sqlite3_vfs *, const char *path, sqlite3_file *file, int flags, int *outFlags) {
    GuardedFile &self = guarded(file);
    self = {.base = {nullptr},
            .real = reinterpret_cast<sqlite3_file *>(&self + 1),
            .sharedMemoryPath = nullptr,
            .sharedMemory = -1};
    const int result = systemFiles()->xOpen(systemFiles(), path, self.real, flags, outFlags);
    if (result != SQLITE_OK)
        return result;
    if (path && (flags & SQLITE_OPEN_MAIN_DB))
        self.sharedMemoryPath = sqlite3_mprintf("%s-shm", path);
    self.base.pMethods = &methods;
    return SQLITE_OK;
}

sqlite3_vfs make() {
    sqlite3_vfs vfs = *systemFiles();
    vfs.szOsFile = int(sizeof(GuardedFile)) + systemFiles()->szOsFile;
    vfs.zName = name;
    vfs.pNext = nullptr;
    vfs.xOpen = openFile;
    return vfs;
}

} // namespace

const char *guardedFileSystem() {
    static sqlite3_vfs vfs = make();
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? name : nullptr;
}
