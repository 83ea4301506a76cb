#pragma once

#include "platform/process/FileDescriptor.h"

#include <QString>

/// An open regular file, without a buffer. Every failure throws an Error.
class File {
public:
    /// Refuses a folder, a pipe or a device.
    static File open(const QString &path);
    /// A new file that only the user can read. Refuses a name that is taken, also by a link.
    static File create(const QString &path);

    /// Fewer bytes only at the end of the file.
    QByteArray read(qsizetype count);
    /// Moves on without reading. False when the file ends before.
    bool skip(qint64 count);
    qint64 size() const;
    void write(QByteArrayView bytes);
    /// Returns once all that was written is on the disk.
    void sync();

private:
    File(const QString &path, int flags);

    QString m_path;
    FileDescriptor m_descriptor;
};
