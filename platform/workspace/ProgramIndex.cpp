/*
 * Finds the desktop entry that stands for a program. current() compares the change times of the
 * application folders with those of the last build and calls rebuild() when they differ. That
 * files each visible entry under the program that programOf() reads from its command, and scripts
 * also under looser keys, which entryFor() tries only after the exact path. There is one shared
 * index without a lock, and a later call to current() may change what an earlier reference shows.
 */
#include "platform/workspace/ProgramIndex.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

QString fileName(const QString &path) {
    return path.section('/', -1);
}

bool isScript(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "#!";
}

/// Lower is better. Of the entries that share a program, the one with the fewest options and links of its own stands
/// for it.
int rank(const DesktopEntry &entry) {
    // "foo %u" ranks 0, "foo --new-window %u" ranks 1 and "foo --open foo:bar" ranks 2, so the
    // plain command wins.
    return int(QProcess::splitCommand(entry.string("Exec")).filter(QRegularExpression("^-|^[a-z]+:")).size());
}

void offer(QHash<QString, DesktopEntry> &entries, const QString &key, const DesktopEntry &entry) {
    // On a tie the entry that came first stays.
    if (const auto known = entries.constFind(key); known == entries.cend() || rank(entry) < rank(*known))
        entries.insert(key, entry);
}

} // namespace

const ProgramIndex &ProgramIndex::current() {
    static ProgramIndex index;
    QList<qint64> times;
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        times.append(QFileInfo(folder).lastModified().toMSecsSinceEpoch());
    // GIO hears of a new entry a moment after the folder changed, so an index from that moment is not kept.
    const auto isFresh = [now = QDateTime::currentMSecsSinceEpoch()](qint64 time) { return qAbs(now - time) < 2000; };
    if (times != index.m_folderTimes) {
        index.rebuild();
        // An empty list does not match the folders' times, so the next call builds again, until
        // the last change is at least two seconds old.
        index.m_folderTimes = std::ranges::any_of(times, isFresh) ? QList<qint64>() : times;
    }
    return index;
}

void ProgramIndex::rebuild() {
    m_byProgram.clear();
    m_byWrapperName.clear();
    for (const DesktopEntry &entry : DesktopEntry::all()) {
        // Hidden entries are treated like those whose command names no program of their own, and
        // are left out.
        const QString program = entry.isVisible() ? programOf(entry) : QString();
        if (program.isEmpty())
            continue;
        offer(m_byProgram, program, entry);
        // The script "/opt/foo/start" is filed under "start" and under "/opt/foo". A shared folder
        // such as "/opt/foo/bin" is no key, as it could hold programs of several applications.
        if (isScript(program)) {
            offer(m_byWrapperName, fileName(program), entry);
            // Or one beside it, in a folder that is the application's own.
            if (const QString folder = program.section('/', 0, -2);
                folder.startsWith("/opt/") && !folder.endsWith("bin"))
                offer(m_byWrapperName, folder, entry);
        }
    }
}

std::optional<DesktopEntry> ProgramIndex::entryFor(const QString &program) const {
    if (const auto found = m_byProgram.constFind(program); found != m_byProgram.cend())
        return *found;
    QString name = fileName(program);
    // Both endings have four characters: "foo-bin" and "foo.bin" become "foo", the name of the
    // wrapper.
    if (name.endsWith("-bin") || name.endsWith(".bin"))
        name.chop(4);
    // The name goes before the folder, so "/opt/foo/foo-bin" is looked up as "foo" and then as
    // "/opt/foo".
    for (const QString &key : {name, program.section('/', 0, -2)}) {
        if (const auto found = m_byWrapperName.constFind(key); found != m_byWrapperName.cend())
            return *found;
    }
    return std::nullopt;
}

// Walks the command until a word names the real program. In "env A=1 python3 /opt/foo/main.py %u"
// it skips "env" and "A=1", notes that "python3" is an interpreter, and returns the canonical path
// of "main.py".
QString ProgramIndex::programOf(const DesktopEntry &entry) {
    bool isScriptNext = false;
    for (const QString &word : QProcess::splitCommand(entry.string("Exec"))) {
        if (word.startsWith('-') || word.contains('=') || fileName(word) == "env")
            continue;
        // After an interpreter, a bare word is an argument and not a command to search for.
        // "flatpak run org.foo" ends at "run" with an empty result.
        if (isScriptNext && !word.startsWith('/'))
            break;
        const QString path = word.startsWith('/') ? word : QStandardPaths::findExecutable(word);
        // Resolves links, so that entries and processes meet under one path. It is empty for a
        // missing program, and so is the result then.
        const QString program = QFileInfo(path).canonicalFilePath();
        if (!isInterpreter(program))
            return isOpener(program) ? QString() : program;
        isScriptNext = true;
    }
    return {};
}

bool ProgramIndex::isInterpreter(const QString &program) {
    // The pattern covers the whole file name, with a version at its end: "python3.11" matches,
    // "python-editor" does not.
    static const QRegularExpression names("^((ba|da|z|k|c|tc|fi|a)?sh|busybox|env|python|perl|ruby|node|nodejs|lua|php|"
                                          "gjs|gjs-console|java|mono|electron|flatpak|bwrap|snap)[0-9.]*$");
    return names.match(fileName(program)).hasMatch();
}

bool ProgramIndex::isOpener(const QString &program) {
    static const QRegularExpression names("^(xdg-open|xdg-email|gio|gio-launch-desktop|gnome-open|gvfs-open|exo-open|"
                                          "kde-open|kioclient|sensible-browser|nadrix)[0-9]?$");
    return names.match(fileName(program)).hasMatch();
}
