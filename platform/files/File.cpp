/*
 * Wraps a file descriptor and turns failed system calls into exceptions. Both factories go through
 * the one constructor, which throws unless the descriptor is open, so the other methods need not
 * check for that. Reading, skipping and writing share the one position that the kernel keeps for
 * the descriptor.
 */
#include "platform/files/File.h"

#include "platform/text/Localized.h"

#include <fcntl.h>
#include <sys/stat.h>

// O_CLOEXEC keeps the descriptor out of programs started later. The permission bits matter only
// when the call creates the file.
File::File(const QString &path, int flags)
    : m_path(path), m_descriptor(::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
    if (!m_descriptor.isOpen())
        throw Error::fromErrno(path);
}

File File::open(const QString &path) {
    // Without the flag, opening a pipe would wait for its writer.
    File file(path, O_RDONLY | O_NONBLOCK);
    // Asks about the open descriptor, not the path, so the check concerns the very file that will
    // be read.
    if (struct stat status{}; fstat(file.m_descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw Error(localized("%@ is not a regular file.", path));
    return file;
}

File File::create(const QString &path) {
    return {path, O_WRONLY | O_CREAT | O_EXCL};
}

QByteArray File::read(qsizetype count) {
    QByteArray bytes(count, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < count) {
        // One call may deliver less than asked, so the loop goes on until the count is reached or
        // a result of 0 marks the end.
        const ssize_t result = TEMP_FAILURE_RETRY(::read(m_descriptor.get(), bytes.data() + done, count - done));
        if (result < 0)
            throw Error::fromErrno(m_path);
        if (result == 0)
            break;
        done += result;
    }
    bytes.truncate(done);
    return bytes;
}

bool File::skip(qint64 count) {
    const off_t position = lseek(m_descriptor.get(), 0, SEEK_CUR);
    if (position < 0)
        throw Error::fromErrno(m_path);
    // lseek would go past the end without an error. At position 90 of 100 bytes, skipping 10
    // works, while 11 returns false and leaves the position alone.
    if (count > size() - position)
        return false;
    if (lseek(m_descriptor.get(), off_t(count), SEEK_CUR) < 0)
        throw Error::fromErrno(m_path);
    return true;
}

qint64 File::size() const {
    struct stat status {};
    if (fstat(m_descriptor.get(), &status) != 0)
        throw Error::fromErrno(m_path);
    return status.st_size;
}

void File::write(QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t result = TEMP_FAILURE_RETRY(::write(m_descriptor.get(), bytes.data(), bytes.size()));
        if (result < 0)
            throw Error::fromErrno(m_path);
        // The system may take only part of the bytes; the next turn writes the rest.
        bytes = bytes.sliced(result);
    }
}

void File::sync() {
    // Some network file systems do not offer it.
    if (fsync(m_descriptor.get()) != 0 && errno != EINVAL)
        throw Error::fromErrno(m_path);
}
