#include "tests/journeys/Journey.h"

#include "platform/bundle/Bundle.h"

#include <QDBusConnectionInterface>

using testing::ElementsAre;

class Lifecycle : public Journey {
protected:
    void expectTwentyLinksToStartItOnce() {
        ruleFor(homeApp);
        nadrix.save();
        // Through a pipe, which ends only when Nadrix has not kept it.
        const ProcessResult result = run(
            {"bash", "-o", "pipefail", "-c", "seq -f https://a.example/%g 20 | xargs -P 20 -n 1 nadrix 2>&1 | cat"});
        EXPECT_EQ(result.exitCode, 0) << result.standardOutput.toStdString();
        QStringList links = linksOf(home, 20);
        EXPECT_EQ(links.removeDuplicates(), 0);
        EXPECT_EQ(nadrix.history().size(), 20);
    }

    /// The version of a first run is stored only by a regular termination.
    void expectRegularEndAfter(const std::function<void()> &end) {
        nadrix.objects().remove(web);
        nadrix.settings().currentVersion = std::nullopt;
        nadrix.start();
        nadrix.reload();
        ASSERT_FALSE(nadrix.settings().currentVersion());
        end();
        EXPECT_EQ(nadrix.waitForExit(), 0);
        nadrix.reload();
        EXPECT_EQ(nadrix.settings().currentVersion(), Bundle::version());
    }
};

TEST_F(Lifecycle, TwentyLinksAtOnceStartItWithoutAServiceFile) {
    QDBusConnection::sessionBus().registerService("org.freedesktop.systemd1");
    expectTwentyLinksToStartItOnce();
}

TEST_F(Lifecycle, TwentyLinksAtOnceStartItThroughTheBus) {
    QDBusConnection::sessionBus().registerService("org.freedesktop.systemd1");
    nadrix.installBusService();
    expectTwentyLinksToStartItOnce();
    EXPECT_THAT(readFile(QString("/proc/%1/environ").arg(nadrix.processID())), Includes("DBUS_STARTER_ADDRESS"));
}

TEST_F(Lifecycle, ThereIsOneInstanceAndTheNextLinkReplacesOneThatWasKilled) {
    ruleFor(homeApp);
    nadrix.start();
    const qint64 first = nadrix.processID();
    EXPECT_EQ(run({Bundle::contentsPath("bin/Nadrix")}).exitCode, 0);
    nadrix.send({});
    EXPECT_EQ(nadrix.processID(), first);
    EXPECT_THAT(nadrix.log(), Includes("applicationShouldHandleReopen"));

    nadrix.stop(SIGKILL);
    run({"gio", "open", "https://a.example/"});
    EXPECT_THAT(linksOf(home), ElementsAre("https://a.example/"));
}

TEST_F(Lifecycle, TheBareCommandStartsItWithoutReopening) {
    ASSERT_EQ(run({"sh", "-c", "nadrix 2>>~/nadrix.log"}).exitCode, 0);
    nadrix.stop();
    EXPECT_THAT(nadrix.log(), Includes("applicationWillTerminate"));
    EXPECT_THAT(nadrix.log(), testing::Not(Includes("applicationShouldHandleReopen")));
}

TEST_F(Lifecycle, ALinkThatWasAcceptedStillOpensAfterSigterm) {
    web->script = "for (const end = Date.now() + 200; Date.now() < end;);";
    ruleFor(homeApp);
    nadrix.start();
    nadrix.send({"https://a.example/"});
    EXPECT_EQ(nadrix.stop(), 0);
    EXPECT_THAT(linksOf(home), ElementsAre("https://a.example/"));
}

TEST_F(Lifecycle, SigtermIsARegularEnd) {
    expectRegularEndAfter([this] { nadrix.stop(); });
}

TEST_F(Lifecycle, LosingTheBusIsARegularEnd) {
    expectRegularEndAfter(
        [] { kill(QDBusConnection::sessionBus().interface()->servicePid("org.freedesktop.DBus"), SIGTERM); });
}

TEST_F(Lifecycle, LosingTheDisplayIsARegularEnd) {
    QProcess server;
    server.start("Xvfb", {"-displayfd", "1", "-noreset", "-nolisten", "tcp"});
    ASSERT_TRUE(waitUntil([&] { return server.canReadLine(); }));
    qputenv("DISPLAY", ':' + server.readLine().trimmed());
    expectRegularEndAfter([&] { server.terminate(); });
    server.waitForFinished();
}

TEST_F(Lifecycle, AnInstallationRunsFromItsOwnPrefix) {
    const QString prefix = homePath("my \"programs\" $HOME");
    const ProcessResult result = run({"cmake", "--install", Bundle::prefixPath(""), "--prefix", prefix});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString entry = "/share/applications/app.tarvelin.Nadrix.desktop";
    const QString service = "/share/dbus-1/services/app.tarvelin.Nadrix.service";
    EXPECT_EQ(run({"desktop-file-validate", prefix + entry}).standardOutput, "");
    const QString metainfo = prefix + "/share/metainfo/app.tarvelin.Nadrix.metainfo.xml";
    EXPECT_EQ(run({"appstreamcli", "validate", "--no-net", metainfo}).exitCode, 0);
    for (const char *document : {"/share/man/man1/nadrix.1.gz", "/share/doc/nadrix/changelog.gz"}) {
        const ProcessResult unpacked = run({"gzip", "-dc", prefix + document});
        EXPECT_TRUE(unpacked.exitCode == 0 && !unpacked.standardOutput.isEmpty()) << document;
    }
    // The packaged changelog says what ours says, word for word, on the days of its headings.
    const auto words = [](const QString &text) { return text.simplified(); };
    const QString changelog = QString(readFile(sourcePath("CHANGELOG.md")));
    const QString packaged = words(run({"gzip", "-dc", prefix + "/share/doc/nadrix/changelog.gz"}).standardOutput);
    for (const auto &item : QRegularExpression(R"(\n- ((?:.|\n  )+))").globalMatch(changelog))
        EXPECT_TRUE(packaged.contains(words(item.captured(1)))) << qPrintable(item.captured(1));
    for (const auto &heading : QRegularExpression(R"(\n## ([\d.]+) \((\d+-\d+-\d+)\))").globalMatch(changelog)) {
        const QString day = QDate::fromString(heading.captured(2), Qt::ISODate).toString("dd MMM yyyy");
        EXPECT_THAT(packaged, Includes(QString("nadrix (%1)").arg(heading.captured(1))));
        EXPECT_THAT(
            QString(readFile(metainfo)),
            Includes(QString(R"(<release version="%1" date="%2"/>)").arg(heading.captured(1), heading.captured(2))));
        EXPECT_THAT(packaged, Includes(day)) << qPrintable(heading.captured(0));
    }
    for (const QString &file : {entry, service})
        writeFile(homePath(".local" + file), readFile(prefix + file));
    QDBusConnection::sessionBus().interface()->call("ReloadConfig");
    ruleFor(homeApp);
    nadrix.save();

    run({"gio", "open", "https://a.example/"});
    EXPECT_THAT(linksOf(home), ElementsAre("https://a.example/"));
    const auto runningProgram = [&] { return QFile::symLinkTarget(QString("/proc/%1/exe").arg(nadrix.processID())); };
    const QString installed = prefix + "/lib/nadrix/Nadrix.app/Contents/bin/Nadrix";
    EXPECT_EQ(runningProgram(), installed);

    nadrix.stop();
    QDBusConnection::sessionBus().interface()->startService(Bundle::identifier());
    EXPECT_EQ(runningProgram(), installed);
}
