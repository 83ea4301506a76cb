#include "core/store/GuardedFiles.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr char name[] = "nadrix-guarded";

/// A write into a mapping of a file that may no longer change faults with SIGBUS. Every process shares the shared
/// memory through that one file beside the store, where other programs look for it too, so no check can exclude that
/// the flag arrives between the check and the write. The fault is then waited out: the write is tried again once the
/// file may change. Only a flag that stays longer ends the program, as it did without this.
namespace faults {

constexpr int waitMilliseconds = 500;

/// Where a connection has mapped shared memory, and a descriptor to ask about its file. Read by the signal handler,
/// so without locks.
struct Region {
    std::atomic<const void *> owner{nullptr};
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::size_t> size{0};
    std::atomic<int> descriptor{-1};
};
std::array<Region, 128> regions;
struct sigaction previous {};

bool forbidsWriting(int descriptor) {
    struct statx facts {};
    if (statx(descriptor, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, 0, &facts) != 0)
        return false;
    constexpr unsigned long long forbidding = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
    return (facts.stx_attributes & facts.stx_attributes_mask & forbidding) != 0;
}

int descriptorAt(std::uintptr_t address) {
    for (const Region &region : regions) {
        const std::uintptr_t begin = region.begin.load(std::memory_order_acquire);
        if (begin != 0 && address >= begin && address - begin < region.size.load(std::memory_order_acquire))
            return region.descriptor.load(std::memory_order_acquire);
    }
    return -1;
}

void passOn(int signal, siginfo_t *info, void *context) {
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction)
            return previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        return previous.sa_handler(signal);
    }
    // The write faults once more on return, and then ends the program as it would have.
    ::signal(signal, SIG_DFL);
}

/// Whether a fault that found the file free to change again may be tried again: one for another reason, such as a
/// file cut short, comes back at once and forever.
bool mayRetryAtOnce() {
    static std::atomic<std::int64_t> windowStart{0};
    static std::atomic<int> retries{0};
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::int64_t milliseconds = std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
    if (milliseconds - windowStart.load() > 100) {
        windowStart.store(milliseconds);
        retries.store(0);
    }
    return retries.fetch_add(1) < 1000;
}

void onBusError(int signal, siginfo_t *info, void *context) {
    const int savedErrno = errno;
    const int descriptor = info->si_code == BUS_ADRERR ? descriptorAt(std::uintptr_t(info->si_addr)) : -1;
    bool waited = false;
    for (int step = 0; descriptor >= 0 && step < waitMilliseconds && forbidsWriting(descriptor); ++step) {
        const timespec millisecond{0, 1'000'000};
        nanosleep(&millisecond, nullptr);
        waited = true;
    }
    // Returning tries the write again.
    if (descriptor < 0 || forbidsWriting(descriptor) || (!waited && !mayRetryAtOnce()))
        passOn(signal, info, context);
    errno = savedErrno;
}

void install() {
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &previous);
}

void add(const void *owner, volatile void *memory, int size, int descriptor) {
    for (Region &region : regions) {
        const void *free = nullptr;
        if (!region.owner.compare_exchange_strong(free, owner))
            continue;
        region.size.store(std::size_t(size), std::memory_order_release);
        region.descriptor.store(descriptor, std::memory_order_release);
        region.begin.store(std::uintptr_t(memory), std::memory_order_release);
        return;
    }
}

void removeAll(const void *owner) {
    for (Region &region : regions) {
        if (region.owner.load() != owner)
            continue;
        region.begin.store(0, std::memory_order_release);
        region.descriptor.store(-1, std::memory_order_release);
        region.owner.store(nullptr);
    }
}

} // namespace faults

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
    return file.sharedMemory < 0 || !faults::forbidsWriting(file.sharedMemory);
}

void forgetSharedMemory(GuardedFile &file) {
    faults::removeAll(&file);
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
    if (self.sharedMemory >= 0)
        faults::add(&self, *memory, regionSize, self.sharedMemory);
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
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK && (faults::install(), true);
    return registered ? name : nullptr;
}
