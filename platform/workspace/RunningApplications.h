#pragma once

#include "platform/workspace/DesktopEntry.h"

#include <QSet>

/// Empty for a process that is gone or is another user's.
QString executableOfProcess(qint64 processID);
/// One of the process's files in /proc, such as "stat"; empty when it cannot be read.
QByteArray processFile(qint64 processID, const char *name);
/// The executable or, when that is an interpreter, the script that it runs.
QString programOfProcess(qint64 processID);

/// The application that this very process is: the visible desktop entry that it was launched from, or whose program
/// it runs. None for shells, interpreters and openers, and for a process that is gone. Parents are not looked at.
std::optional<DesktopEntry> applicationOfProcess(qint64 processID);

/// The user's running applications. They are found out at the first question, and that answer stands. Main thread
/// only, as the scans share what they learnt of each process.
class RunningApplications {
public:
    /// `path` is that of a desktop entry or of a plain executable.
    bool contains(const QString &path, const QString &identifier);

private:
    void scan();

    bool m_isScanned = false;
    QSet<QString> m_identifiers;
    QSet<QString> m_programs;
};
