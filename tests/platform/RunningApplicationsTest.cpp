#include "platform/workspace/RunningApplications.h"
#include "tests/support/Testing.h"

#include <QDir>
#include <csignal>

TEST(RunningApplications, AProcessIsAnApplicationByItsProgramOrItsLaunch) {
    const auto script = [](const QString &name, const QByteArray &body) {
        const QString path = writeFile(homePath(name), "#!/bin/sh\n" + body);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        return path;
    };
    const auto entry = [](const QString &identifier, const QString &lines) {
        return writeFile(homePath(".local/share/applications/" + identifier + ".desktop"),
                         ("[Desktop Entry]\nType=Application\nName=N\n" + lines + '\n').toUtf8());
    };
    const QByteArray stay = ": > ~/ready; sleep 600; true";
    QDir().mkpath(homePath("lib"));
    QFile::copy("/bin/sh", homePath("lib/wrapped"));
    const QString wrapper = script("wrapped", "exec ~/lib/wrapped -c '" + stay + "'");
    const QString notes = script("notes.sh", stay);
    const QString hidden = script("hidden", stay);
    entry("wrapped", "Exec=env A=1 " + wrapper + " %U");
    entry("wrapped-web-app", "Exec=" + wrapper + " --app=mail");
    entry("notes", "Exec=sh " + notes);
    entry("hidden", "Exec=" + hidden + "\nNoDisplay=true");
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
        kill(-process, SIGKILL);
        QFile::remove(homePath("ready"));
    }
}
