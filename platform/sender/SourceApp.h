#pragma once

#include <QStringList>

#include <chrono>
#include <optional>

/// The process on whose behalf a bus caller acts: the caller itself or, for an opener such as `nadrix` or `xdg-open`,
/// whoever ran it. 0 when that process has exited, or cannot be traced.
qint64 senderOfCaller(qint64 caller);

/// What a sender was while it was held still; see `examineSender`.
struct SenderProcess {
    qint64 processID = 0;
    QString executable;
    /// A process of another mount namespace can put any program at any path.
    bool sharesMountNamespace = false;
};

/// Looks at a process that sent a request which arrived at `arrival` (on CLOCK_BOOTTIME). None when it has ended, or
/// started after the request came and so only reuses the sender's process ID.
std::optional<SenderProcess> examineSender(qint64 processID, std::chrono::nanoseconds arrival);

struct SourceApp {
    /// Of a desktop entry, a bundle or a bare executable.
    std::optional<QString> path;
    /// The executables of the processes that were walked, the sender's own first.
    QStringList resolvedThrough;
};

/// Climbs from a process through its parents to the first that is an application. Failing that, the process's own
/// executable is the result.
SourceApp sourceAppURL(qint64 processID);

/// The innermost folder "….app" around an executable.
std::optional<QString> enclosingAppBundle(const QString &executable);

/// The desktop entry of the application that has the active window, unless that is this program.
std::optional<QString> frontmostApplication();
