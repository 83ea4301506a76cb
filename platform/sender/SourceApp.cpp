#include "platform/sender/SourceApp.h"

#include "platform/display/DisplayServer.h"
#include "platform/workspace/ProgramIndex.h"
#include "platform/workspace/RunningApplications.h"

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

} // namespace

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
