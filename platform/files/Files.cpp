/*
 * Lists, copies, moves and deletes files, and reports failures as an Error. Copying and moving
 * meet in renameDurably(): a copy is written under a temporary name beside its destination,
 * synced, and only then renamed. A move is a rename where the file system allows it, and otherwise
 * a copy followed by removing the source.
 */
#include "platform/files/Files.h"

#include "platform/files/File.h"
#include "platform/text/Error.h"

#include <QScopeGuard>

#include <fcntl.h>
#include <filesystem>
#include <gio/gio.h>

namespace {

QByteArray encoded(const QString &path) {
    return QFile::encodeName(path);
}

void check(const std::error_code &error, const QString &path) {
    if (error)
        throw Error::fromErrno(path, error.value());
}

// Works for folders as well as files. It is a best effort: neither a failed open nor a failed
// fsync is reported.
void syncPath(const QString &path) {
    fsync(FileDescriptor(open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)).get());
}

/// Returns 0 or the error number.
int renameDurably(const QString &source, const QString &destination, Files::Existing existing) {
    const QByteArray from = encoded(source), to = encoded(destination);
    const unsigned flags = existing == Files::Existing::refuse ? RENAME_NOREPLACE : 0;
    if (renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flags) != 0) {
        // Many mounts of synced folders do not know the flag.
        if (errno != EINVAL)
            return errno;
        if (QFileInfo::exists(destination))
            return EEXIST;
        if (rename(from.constData(), to.constData()) != 0)
            return errno;
    }
    // The new name is an entry in the folder, so it is the folder that has to reach the disk.
    syncPath(QFileInfo(destination).path());
    return 0;
}

} // namespace

QStringList Files::names(const QString &folder) {
    QStringList names;
    std::error_code error;
    // With an error code given, neither the constructor nor increment() throws for a failed read;
    // the iterator becomes the end instead. The check after the loop is what tells a failure from
    // a folder read completely.
    for (std::filesystem::directory_iterator item(encoded(folder).constData(), error), end; item != end;
         item.increment(error))
        names.append(QFile::decodeName(item->path().filename().c_str()));
    check(error, folder);
    names.sort();
    return names;
}

void Files::createFolder(const QString &path) {
    std::error_code error;
    std::filesystem::create_directories(encoded(path).constData(), error);
    check(error, path);
}

quint64 Files::freeSpace(const QString &folder) {
    std::error_code error;
    const quint64 available = std::filesystem::space(encoded(folder).constData(), error).available;
    // Must come before the value is used, since a failed query yields the largest number there is.
    check(error, folder);
    return available;
}

void Files::copy(const QString &source, const QString &destination, Existing existing) {
    constexpr qsizetype chunkSize = 1 << 20;
    File input = File::open(source);
    // In the destination's own folder, because a rename cannot cross file systems.
    const QString partial = QFileInfo(destination).path() + "/.nadrix-" + QUuid::createUuid().toString(QUuid::Id128);
    // Runs on success too, but by then the rename has taken the partial name away and there is
    // nothing to remove.
    const auto discard = qScopeGuard([&] { QFile::remove(partial); });
    {
        File output = File::create(partial);
        // A file of 2.5 MiB comes as chunks of 1, 1 and 0.5 MiB; the empty one after them ends the
        // loop.
        for (QByteArray chunk; !(chunk = input.read(chunkSize)).isEmpty();)
            output.write(chunk);
        // The content has to be on the disk before the rename, or a power cut could leave the
        // final name on an incomplete file.
        output.sync();
    }
    if (const int error = renameDurably(partial, destination, existing))
        throw Error::fromErrno(destination, error);
}

void Files::move(const QString &source, const QString &destination) {
    // A rename does not write out the file's content, so this is done first.
    syncPath(source);
    if (const int error = renameDurably(source, destination, Existing::refuse); error == EXDEV) {
        copy(source, destination);
        // If the source cannot be removed, the copy goes again and the file stays in one place.
        // The guard is set up only after copy() has succeeded: when that refuses a taken name, the
        // file there must survive.
        auto undo = qScopeGuard([&] { QFile::remove(destination); });
        remove(source);
        undo.dismiss();
    } else if (error != 0) {
        throw Error::fromErrno(destination, error);
    }
}

void Files::remove(const QString &path) {
    if (unlink(encoded(path).constData()) != 0)
        throw Error::fromErrno(path);
}

void Files::moveToTrash(const QString &path) {
    g_autoptr(GFile) file = g_file_new_for_path(encoded(path).constData());
    g_autoptr(GError) error = nullptr;
    if (!g_file_trash(file, nullptr, &error))
        throw Error(error->message);
}

namespace {

QString privateFolder(const QString &path) {
    Files::createFolder(path);
    // Also narrows a folder that existed before with wider permissions.
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw Error::fromErrno(path);
    return path;
}

} // namespace

// The parent has to exist first, since QTemporaryDir creates just the last folder and replaces the
// X's with random characters.
TemporaryFolder::TemporaryFolder(const QString &parent) : m_folder(privateFolder(parent) + "/XXXXXX") {
    if (!m_folder.isValid())
        throw Error(parent + ": " + m_folder.errorString());
}
