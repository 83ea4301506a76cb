#include "platform/sender/SourceApp.h"

#include "platform/display/DisplayServer.h"
#include "platform/workspace/ProgramIndex.h"
#include "platform/workspace/RunningApplications.h"

#include "platform/process/FileDescriptor.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int longestWalk = 8;

struct Relatives {
    qint64 parent = 0;
    qint64 group = 0;
    qint64 session = 0;
};

/// All 0 for a process that is gone. See proc(5).
Relatives relativesOf(qint64 processID) {
    const QByteArray line = processFile(processID, "stat");
    // The name before these may itself hold blanks and brackets.
    const QByteArrayList fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return {fields.value(1).toLongLong(), fields.value(2).toLongLong(), fields.value(3).toLongLong()};
}

/// Whether the parent merely took the process over, or started it as a service for somebody else.
bool isAdopted(qint64 processID, const Relatives &relatives) {
    return relatives.parent < 2 || executableOfProcess(relatives.parent).endsWith("/systemd") ||
           (relatives.session != processID && relatives.session != relativesOf(relatives.parent).session);
}

/// The process that started this one; 0 when it cannot be found.
qint64 starterOf(qint64 processID) {
    const Relatives relatives = relativesOf(processID);
    if (!isAdopted(processID, relatives))
        return relatives.parent;
    // GIO cuts a child loose from its parent, but leaves it in the parent's process group.
    if (relatives.group == processID || relatives.group < 2)
        return 0;
    const auto active = DisplayServer::activeWindowProcess();
    if (active && *active != processID && relativesOf(*active).group == relatives.group)
        return *active;
    return relatives.group;
}

/// When the process started, on CLOCK_BOOTTIME; none for a process that is gone. See proc(5).
std::optional<std::chrono::nanoseconds> startOf(qint64 processID) {
    const QByteArray line = processFile(processID, "stat");
    const QByteArrayList fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    bool isNumber = false;
    const qint64 ticks = fields.value(19).toLongLong(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return std::chrono::nanoseconds(ticks * (1'000'000'000 / sysconf(_SC_CLK_TCK)));
}

QByteArray mountNamespaceOf(const QByteArray &process) {
    char target[64];
    const ssize_t length = readlink(("/proc/" + process + "/ns/mnt").constData(), target, sizeof target);
    return length > 0 ? QByteArray(target, length) : QByteArray();
}

} // namespace

std::optional<SenderProcess> examineSender(qint64 processID, std::chrono::nanoseconds arrival) {
    // Held by a descriptor, the process ID cannot pass to another process while it is read.
    const FileDescriptor handle(int(syscall(SYS_pidfd_open, pid_t(processID), 0)));
    const auto start = startOf(processID);
    if (!handle.isOpen() || !start || *start > arrival)
        return std::nullopt;
    SenderProcess sender{.processID = processID, .executable = executableOfProcess(processID)};
    const QByteArray ownNamespace = mountNamespaceOf("self");
    sender.sharesMountNamespace =
        !ownNamespace.isEmpty() && mountNamespaceOf(QByteArray::number(processID)) == ownNamespace;
    // A descriptor that can be read says that the process has ended, and what was read may be another's.
    pollfd ended{.fd = handle.get(), .events = POLLIN, .revents = 0};
    if (poll(&ended, 1, 0) != 0)
        return std::nullopt;
    return sender;
}

qint64 senderOfCaller(qint64 caller) {
    qint64 sender = caller;
    for (int step = 0; step < longestWalk && ProgramIndex::isOpener(programOfProcess(sender)); ++step)
        sender = starterOf(sender);
    // The portal speaks for a sandboxed application, and no process leads back to that one.
    return executableOfProcess(sender).endsWith("/xdg-desktop-portal") ? 0 : sender;
}

SourceApp sourceAppURL(qint64 processID) {
    SourceApp source;
    for (int step = 0; step < longestWalk && processID >= 2; ++step) {
        if (const auto application = applicationOfProcess(processID))
            return {application->path(), source.resolvedThrough};
        const QString executable = executableOfProcess(processID);
        if (executable.isEmpty())
            break;
        source.resolvedThrough.append(executable);
        if (const auto bundle = enclosingAppBundle(executable))
            return {bundle, source.resolvedThrough};
        processID = starterOf(processID);
    }
    if (!source.resolvedThrough.isEmpty())
        source.path = source.resolvedThrough.first();
    return source;
}

std::optional<QString> enclosingAppBundle(const QString &executable) {
    QStringList components = QDir::cleanPath(executable).split('/');
    for (components.removeLast(); !components.isEmpty(); components.removeLast()) {
        if (components.last().size() >= 5 && components.last().endsWith(".app", Qt::CaseInsensitive))
            return components.join('/');
    }
    return std::nullopt;
}

std::optional<QString> frontmostApplication() {
    const auto process = DisplayServer::activeWindowProcess();
    const auto application = process && *process != getpid() ? applicationOfProcess(*process) : std::nullopt;
    return application ? std::optional(application->path()) : std::nullopt;
}
