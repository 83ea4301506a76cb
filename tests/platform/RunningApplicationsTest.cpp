/*
 * Checks how a running process is matched to a desktop entry, by the program it runs or by the
 * note its launcher left in the environment. Scripts and entries are written into the home folder
 * and started, and the tests ask applicationOfProcess and RunningApplications about them. As exec
 * keeps the process ID, one process can turn from one application into another.
 */
#include "platform/workspace/RunningApplications.h"
#include "tests/support/Testing.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>

namespace {

QString script(const QString &name, const QByteArray &body) {
    // The kernel starts a script only if it may be executed, so the permissions are set once the
    // file is written.
    const QString path = writeFile(homePath(name), "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    return path;
}

QString entry(const QString &identifier, const QString &lines) {
    return writeFile(homePath(".local/share/applications/" + identifier + ".desktop"),
                     ("[Desktop Entry]\nType=Application\nName=N\n" + lines + '\n').toUtf8());
}

} // namespace

TEST(RunningApplications, AProcessIsAnApplicationByItsProgramOrItsLaunch) {
    // The final "true" keeps a shell from replacing itself with sleep as its last command, which
    // would change the program under test.
    const QByteArray stay = ": > ~/ready; sleep 600; true";
    QDir().mkpath(homePath("lib"));
    QFile::copy("/bin/sh", homePath("lib/wrapped"));
    // The script hands over to a program of the same name in another folder, so the process no
    // longer runs the file named in the entry's Exec.
    const QString wrapper = script("wrapped", "exec ~/lib/wrapped -c '" + stay + "'");
    const QString notes = script("notes.sh", stay);
    const QString hidden = script("hidden", stay);
    entry("wrapped", "Exec=env A=1 " + wrapper + " %U");
    // Shares its program with the entry above but adds an argument of its own. A process without
    // that argument must count as "wrapped".
    entry("wrapped-web-app", "Exec=" + wrapper + " --app=mail");
    entry("notes", "Exec=sh " + notes);
    entry("hidden", "Exec=" + hidden + "\nNoDisplay=true");
    // The launcher's note counts only for the process whose ID it carries. $$ is the shell's own
    // ID, which exec keeps; with 1 the note belongs to another process, as when a child inherits
    // it.
    const QString note =
        "export GIO_LAUNCHED_DESKTOP_FILE=" + entry("shell", "Exec=sh -c true") + " GIO_LAUNCHED_DESKTOP_FILE_PID=";

    const std::pair<QString, QString> cases[] = {
        {"exec " + wrapper, "wrapped"},         {"exec " + notes, "notes"},      {"exec " + hidden, ""}, {stay, ""},
        {note + "$$; exec " + hidden, "shell"}, {note + "1; exec " + hidden, ""}};
    for (const auto &[command, identifier] : cases) {
        const qint64 process = startDetached({{"sh", "-c", command.toUtf8()}});
        ASSERT_TRUE(waitUntil([] { return QFile::exists(homePath("ready")); }));
        const auto application = applicationOfProcess(process);
        EXPECT_EQ(application ? application->identifier() : "", identifier) << qPrintable(command);
        // The negative number reaches the whole process group, so the sleep goes along with its
        // shell. The mark is then removed, or the next case would not wait for its own process.
        kill(-process, SIGKILL);
        QFile::remove(homePath("ready"));
    }
}

TEST(RunningApplications, EachScanSeesWhatAProcessRunsNow) {
    // One process ID runs a script, then another script of the same shell, then a program of its own.
    QDir().mkpath(homePath("lib"));
    const QString third = homePath("lib/third");
    QFile::copy("/bin/sleep", third);
    // Each script removes "go" before it hands over, so that the next one waits for a new signal.
    const QByteArray next = "until [ -e ~/go ]; do sleep 0.02; done; rm ~/go; exec ";
    const QString second = script("second.sh", ": >~/at-second; " + next + third.toUtf8() + " 600");
    const QString first = script("first.sh", ": >~/at-first; " + next + second.toUtf8());
    const QStringList entries{entry("first", "Exec=" + first), entry("second", "Exec=" + second),
                              entry("third", "Exec=" + third)};
    const auto running = [&] {
        // Made anew for each question, so the answer comes from a new scan and not from what ran
        // earlier.
        RunningApplications applications;
        QStringList names;
        for (const QString &path : entries) {
            if (const QString name = QFileInfo(path).baseName(); applications.contains(path, name))
                names.append(name);
        }
        return names;
    };

    const qint64 process = startDetached({{first.toUtf8()}});
    ASSERT_TRUE(waitUntil([] { return QFile::exists(homePath("at-first")); }));
    EXPECT_EQ(running(), QStringList{"first"});
    writeFile(homePath("go"), "");
    ASSERT_TRUE(waitUntil([] { return QFile::exists(homePath("at-second")); }));
    EXPECT_EQ(running(), QStringList{"second"});
    writeFile(homePath("go"), "");
    // The third program is a copy of sleep and leaves no mark, so its path tells when the last
    // exec is done.
    ASSERT_TRUE(waitUntil([&] { return executableOfProcess(process) == third; }));
    EXPECT_EQ(running(), QStringList{"third"});
    kill(-process, SIGKILL);
    ASSERT_TRUE(waitUntil([&] { return executableOfProcess(process).isEmpty(); }));
    EXPECT_EQ(running(), QStringList());
}
