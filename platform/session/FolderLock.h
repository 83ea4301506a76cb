#pragma once

#include "platform/process/FileDescriptor.h"

#include <QString>

/// Keeps other processes that ask from using a folder. It ends with this object, or with the process however that ends.
class FolderLock {
public:
    explicit FolderLock(const QString &path);

    /// False only while another process holds the lock; a folder that cannot be locked at all holds nobody up.
    bool tryLock();

private:
    FileDescriptor m_folder;
};
