#include "platform/workspace/RunningApplications.h"

#include "platform/workspace/ProgramIndex.h"

#include <QFile>
#include <QFileInfo>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray processPath(qint64 processID, const char *name) {
    return "/proc/" + QByteArray::number(processID) + '/' + name;
}

/// The entry that the environment names. Children inherit it, so a launcher's note counts for one process only.
std::optional<DesktopEntry> launchedEntry(qint64 processID) {
    const QByteArray environment = '\0' + processFile(processID, "environ");
    const auto variable = [&](const QByteArray &name) {
        const qsizetype start = environment.indexOf('\0' + name + '=');
        return start < 0 ? QString() : QFile::decodeName(environment.constData() + start + name.size() + 2);
    };
    if (variable("GIO_LAUNCHED_DESKTOP_FILE_PID").toLongLong() == processID)
        return DesktopEntry::fromPath(variable("GIO_LAUNCHED_DESKTOP_FILE"));
    // Whatever runs inside a sandbox belongs to the sandbox's application.
    if (const QString flatpak = variable("FLATPAK_ID"); !flatpak.isEmpty())
        return DesktopEntry::fromIdentifier(flatpak);
    if (const QString snap = variable("SNAP_INSTANCE_NAME"); !snap.isEmpty())
        return DesktopEntry::fromIdentifier(snap + '_' + variable("SNAP_NAME"));
    return std::nullopt;
}

} // namespace

QByteArray processFile(qint64 processID, const char *name) {
    // Every click reads a few of these while the link waits, so without the checks that QFile makes first.
    const int file = open(processPath(processID, name).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return {};
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t count; (count = read(file, buffer, sizeof buffer)) != 0;) {
        if (count > 0)
            bytes.append(buffer, count);
        else if (errno != EINTR)
            break;
    }
    close(file);
    return bytes;
}

QString executableOfProcess(qint64 processID) {
    char buffer[PATH_MAX];
    const ssize_t size = readlink(processPath(processID, "exe").constData(), buffer, sizeof buffer);
    const QString path = QFile::decodeName(QByteArray(buffer, std::max<ssize_t>(size, 0)));
    // An application that was updated while it runs.
    const QLatin1String replaced(" (deleted)");
    return path.endsWith(replaced) ? path.chopped(replaced.size()) : path;
}

namespace {

/// Only an interpreter's command line says what it runs, so only that one is read.
std::optional<QByteArray> commandLineOf(qint64 processID, const QString &executable) {
    return ProgramIndex::isInterpreter(executable) ? std::optional(processFile(processID, "cmdline")) : std::nullopt;
}

QString programOf(const QString &executable, const std::optional<QByteArray> &commandLine) {
    if (!commandLine)
        return executable;
    for (const QByteArray &argument : commandLine->split('\0').mid(1)) {
        if (!argument.startsWith('-'))
            return argument.startsWith('/') ? QFileInfo(QFile::decodeName(argument)).canonicalFilePath() : QString();
    }
    return {};
}

/// What a scan learnt of one process.
struct ProcessFacts {
    QString executable;
    /// Of an interpreter only: a shell that runs another script keeps its executable.
    std::optional<QByteArray> commandLine;
    QString program;
    /// Of the entry that it was launched from; empty when none.
    QString launchedIdentifier;
};

/// Of the previous scan, by process ID. A process's environment costs far more to read than its executable link, and
/// it changes only when the process runs another program.
QHash<qint64, ProcessFacts> &knownProcesses() {
    static QHash<qint64, ProcessFacts> known;
    return known;
}

ProcessFacts factsOf(qint64 processID, const QString &executable) {
    const auto commandLine = commandLineOf(processID, executable);
    const auto entry = launchedEntry(processID);
    return {.executable = executable,
            .commandLine = commandLine,
            .program = programOf(executable, commandLine),
            .launchedIdentifier = entry ? entry->identifier() : QString()};
}

} // namespace

QString programOfProcess(qint64 processID) {
    const QString executable = executableOfProcess(processID);
    return programOf(executable, commandLineOf(processID, executable));
}

std::optional<DesktopEntry> applicationOfProcess(qint64 processID) {
    const QString program = programOfProcess(processID);
    if (ProgramIndex::isOpener(program))
        return std::nullopt;
    if (const auto entry = launchedEntry(processID); entry && entry->isVisible())
        return entry;
    return program.isEmpty() ? std::nullopt : ProgramIndex::current().entryFor(program);
}

bool RunningApplications::contains(const QString &path, const QString &identifier) {
    if (!std::exchange(m_isScanned, true))
        scan();
    if (m_identifiers.contains(identifier))
        return true;
    const auto entry = DesktopEntry::fromPath(path);
    if (!entry)
        return m_programs.contains(QFileInfo(path).canonicalFilePath());
    // Several entries can share a program, and the process was counted for only one of them.
    return m_identifiers.contains(entry->identifier()) || m_programs.contains(ProgramIndex::programOf(*entry));
}

void RunningApplications::scan() {
    QHash<qint64, ProcessFacts> &known = knownProcesses();
    QHash<qint64, ProcessFacts> seen;
    seen.reserve(known.size());
    DIR *folder = opendir("/proc");
    for (const dirent *item; folder && (item = readdir(folder));) {
        if (item->d_name[0] < '1' || item->d_name[0] > '9')
            continue;
        const qint64 processID = std::atoll(item->d_name);
        const QString executable = executableOfProcess(processID);
        if (executable.isEmpty())
            continue;
        ProcessFacts facts = known.take(processID);
        if (facts.executable != executable ||
            (facts.commandLine && *facts.commandLine != processFile(processID, "cmdline")))
            facts = factsOf(processID, executable);
        if (!facts.launchedIdentifier.isEmpty())
            m_identifiers.insert(facts.launchedIdentifier);
        if (!facts.program.isEmpty())
            m_programs.insert(facts.program);
        seen.insert(processID, std::move(facts));
    }
    if (folder)
        closedir(folder);
    known = std::move(seen);
    const ProgramIndex &index = ProgramIndex::current();
    for (const QString &program : std::as_const(m_programs)) {
        if (const auto entry = index.entryFor(program))
            m_identifiers.insert(entry->identifier());
    }
}
