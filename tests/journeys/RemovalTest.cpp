#include "platform/bundle/Bundle.h"
#include "platform/workspace/Workspace.h"
#include "tests/journeys/Journey.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QDirIterator>

namespace {

bool isOnTheBus(const QString &name) {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(name);
}

/// The processes whose program lies under the folder.
QStringList processesRunningFrom(const QString &folder) {
    QStringList found;
    for (const QString &process : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        const QString program = QFile::symLinkTarget("/proc/" + process + "/exe");
        if (program.startsWith(folder + '/'))
            found.append(program);
    }
    return found;
}

} // namespace

TEST_F(Journey, TheRemovalOnADesktopWithoutATrayLeavesNothingRunningNorEmptyBehind) {
    // The build folder of these tests, installed as scripts/run installs one. Other tests install it too, so its list
    // of installed files is written under a name of its own, and laid where a checkout of the script has its release's.
    const QString build = Bundle::prefixPath("");
    const QString prefix = homePath(".local");
    ASSERT_EQ(run({"cmake", "--install", build, "--prefix", prefix, "--component", "Unspecified"}).exitCode, 0);
    const QString checkout = homePath("checkout");
    writeFile(checkout + "/build/release/install_manifest.txt", readFile(build + "/install_manifest_Unspecified.txt"));
    writeFile(checkout + "/scripts/uninstall", readFile(sourcePath("scripts/uninstall")));
    for (const char *type :
         {"x-scheme-handler/http", "x-scheme-handler/https", "x-scheme-handler/ssh", "text/markdown"})
        Workspace::setDefaultApplication(Bundle::identifier(), type);
    Workspace::setDefaultApplication(home.identifier(), "text/html");
    Workspace::setDefaultApplication(Bundle::identifier(), "text/html");

    const QString contents = prefix + "/lib/nadrix/Nadrix.app/Contents";
    nadrix.save();
    ASSERT_EQ(run({prefix + "/bin/nadrix", "--show", "settings"}).exitCode, 0);
    for (const char *program : {"Helpers/Plindor.app/Contents/bin/Plindor", "PlugIns/Quembly", "PlugIns/Sorvath"})
        startDetached({{(contents + "/" + program).toUtf8()}});
    const QStringList names{"Plindor", "Quembly", "Sorvath"};
    ASSERT_TRUE(waitUntil([&] {
        return std::ranges::all_of(names,
                                   [](const QString &name) { return isOnTheBus("app.tarvelin.Nadrix." + name); });
    }));
    EXPECT_EQ(processesRunningFrom(prefix).size(), 4) << qPrintable(processesRunningFrom(prefix).join(' '));

    // From another folder, as a user who has left the checkout.
    const ProcessResult removal = run({"env", "-u", "PRESET", "-C", "/", "bash", checkout + "/scripts/uninstall"});
    EXPECT_EQ(removal.exitCode, 0) << removal.standardError.toStdString();
    // Each has let go of its bus name, and may still be on its way out.
    EXPECT_TRUE(waitUntil([&] { return processesRunningFrom(prefix).isEmpty(); }))
        << qPrintable(processesRunningFrom(prefix).join(' '));
    EXPECT_FALSE(isOnTheBus(Bundle::identifier()));

    QStringList left;
    for (QDirIterator entry(prefix, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                            QDirIterator::Subdirectories);
         entry.hasNext();) {
        const QString path = entry.next().mid(prefix.size());
        // What the user made stays.
        if (path.contains("adrix") && !path.startsWith("/share/app.tarvelin.Nadrix"))
            left.append(path);
    }
    EXPECT_TRUE(left.isEmpty()) << qPrintable(left.join('\n'));

    const QString list = readFile(homePath(".config/mimeapps.list"));
    EXPECT_THAT(list, testing::Not(Includes("Nadrix")));
    EXPECT_THAT(list, Includes("text/html=org.example.Home.desktop;"));
    EXPECT_FALSE(QRegularExpression("(?m)^[^=\\[]+=$").match(list).hasMatch()) << qPrintable(list);
}
