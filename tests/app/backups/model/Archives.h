/*
 * Packs named contents into backup archives and imitates a full disk by limiting how large a file
 * may grow.
 */
#pragma once

#include "platform/archive/Archive.h"
#include "platform/files/Files.h"
#include "tests/support/Testing.h"

#include <QUuid>

#include <csignal>
#include <sys/resource.h>

using Members = QMap<QString, QByteArray>;

inline QString archiveOf(const Members &members) {
    const TemporaryFolder folder(homePath("staging"));
    for (const QString &name : members.keys())
        writeFile(folder.filePath(name), members[name]);
    const QString path = homePath(QUuid::createUuid().toString());
    Archive::write(path, folder.path());
    return path;
}

/// While it lives, no file of this process grows beyond the size.
class FullDisk {
public:
    explicit FullDisk(rlim_t size) {
        // The signal would end the process at the first write beyond the limit; ignored, it lets
        // the write fail with an error instead. Only the soft limit is lowered, so the destructor
        // may raise it again.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        const rlimit limit{size, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_before); }

private:
    rlimit m_before{};
};
