/*
 * Journeys that run the real program, end it in many ways and check that links are neither lost
 * nor opened twice. Rules and settings are prepared while Nadrix is down, then save() or start()
 * hands them over, and links go in by command, by gio or over the bus. What arrived is read from
 * recording applications and from the history and compared with what was sent. BusApplication
 * plays an application on the bus inside the test process, so the waiting loops have to keep doing
 * its part. Other tests cover regular ends, an installation under its own prefix and an upgrade
 * that was cut short.
 */
#include "tests/journeys/Journey.h"

#include "app/main/Upgrades.h"
#include "core/application/Application.h"
#include "core/model/NadrixFileHandler.h"
#include "platform/bundle/Bundle.h"

#include <QCryptographicHash>
#include <QDBusConnectionInterface>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QDir>
#include <QRandomGenerator>

using testing::ElementsAre;

class Lifecycle : public Journey {
protected:
    // Saves the rules without starting Nadrix, so the twenty commands that xargs lets loose at
    // once find no instance and race to start one. All of them must succeed, the twenty links must
    // reach the application without a repeat, and the history must have twenty rows.
    void expectTwentyLinksToStartItOnce() {
        ruleFor(homeApp);
        nadrix.save();
        // Through a pipe, which ends only when Nadrix has not kept it.
        const ProcessResult result = run(
            {"bash", "-o", "pipefail", "-c", "seq -f https://a.example/%g 20 | xargs -P 20 -n 1 nadrix 2>&1 | cat"});
        // With pipefail the status of xargs survives the cat behind it, so one failing command
        // among the twenty makes this nonzero. Its message is in the output because of the 2>&1.
        EXPECT_EQ(result.exitCode, 0) << result.standardOutput.toStdString();
        QStringList links = linksOf(home, 20);
        // removeDuplicates() returns how many entries it took out, so 0 means that no link came
        // twice.
        EXPECT_EQ(links.removeDuplicates(), 0);
        EXPECT_EQ(nadrix.history().size(), 20);
    }

    /// The version of a first run is stored only by a regular termination.
    void expectRegularEndAfter(const std::function<void()> &end) {
        // Handler and version are taken out before the start. The check after the first reload
        // shows that starting alone has not stored a version, so one that is there later comes
        // from the end.
        nadrix.objects().remove(web);
        nadrix.settings().currentVersion = std::nullopt;
        nadrix.start();
        nadrix.reload();
        ASSERT_FALSE(nadrix.settings().currentVersion());
        end();
        EXPECT_EQ(nadrix.waitForExit(), 0);
        // Nadrix is another process, so its last write shows here only after reading the settings
        // again.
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
    // Unlike the test before, the bus now has a service file from which it can start Nadrix
    // itself.
    nadrix.installBusService();
    expectTwentyLinksToStartItOnce();
    // The bus daemon sets this variable in the processes it activates, so finding it shows that
    // the daemon started this Nadrix and not one of the commands.
    EXPECT_THAT(readFile(QString("/proc/%1/environ").arg(nadrix.processID())), Includes("DBUS_STARTER_ADDRESS"));
}

TEST_F(Lifecycle, ThereIsOneInstanceAndTheNextLinkReplacesOneThatWasKilled) {
    ruleFor(homeApp);
    nadrix.start();
    const qint64 first = nadrix.processID();
    // A second start of the program has to give way to the first and still report success; the
    // process ID below shows that the first one stayed.
    EXPECT_EQ(run({Bundle::contentsPath("bin/Nadrix")}).exitCode, 0);
    nadrix.send({});
    EXPECT_EQ(nadrix.processID(), first);
    EXPECT_THAT(nadrix.log(), Includes("applicationShouldHandleReopen"));

    // SIGKILL leaves Nadrix no chance to clean up, so the next link has to cope with whatever the
    // dead instance left behind.
    nadrix.stop(SIGKILL);
    run({"gio", "open", "https://a.example/"});
    EXPECT_THAT(linksOf(home), ElementsAre("https://a.example/"));
}

TEST_F(Lifecycle, ALinkOpensOnceWhicheverMomentNadrixIsKilled) {
    // An application that ends Nadrix as it starts: before Nadrix has answered, or just after.
    const RecordingApp killer("org.example.Killer");
    // /proc/PID/exe points at the resolved path, so the comparison in the script would fail on a
    // path that still has symbolic links in it.
    const QByteArray nadrixProgram = QFileInfo(Bundle::contentsPath("bin/Nadrix")).canonicalFilePath().toUtf8();
    // The script kills its parent only if that is Nadrix itself. It then turns into the recorder,
    // so the link is written down even though its sender is dead.
    const QString script =
        writeFile(homePath("killer"), "#!/bin/sh\n[ \"$(readlink /proc/$PPID/exe)\" = '" + nadrixProgram +
                                          "' ] && kill -KILL $PPID\nexec " + killer.program().toUtf8() + " \"$@\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
    const QString entry = writeFile(homePath(".local/share/applications/killer.desktop"),
                                    "[Desktop Entry]\nType=Application\nName=Killer\nExec=" + script.toUtf8() +
                                        " %U\nMimeType=x-scheme-handler/https;\n");
    ruleFor(homeApp);
    ruleFor(addApp(web, entry), {"killer.example"});
    nadrix.save();
    constexpr int rounds = 20;
    QStringList sent;
    for (int round = 0; round < rounds; ++round) {
        sent.append(QString("https://killer.example/%1").arg(round));
        const ProcessResult result = nadrix.command({sent.last()});
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    }

    // And killed at any moment while the command waits.
    for (int round = 0; round < rounds; ++round) {
        sent.append(QString("https://a.example/%1").arg(round));
        Task<ProcessResult> command = runProcess({{"nadrix", sent.last().toUtf8()}});
        QTest::qWait(QRandomGenerator::global()->bounded(16));
        // A process ID of 0 means that none is running, and kill(0, SIGKILL) would hit the test's
        // own process group.
        if (const qint64 process = nadrix.processID())
            kill(pid_t(process), SIGKILL);
        const ProcessResult result = await(std::move(command));
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    }
    nadrix.send({"https://a.example/last"});
    // Links of earlier rounds may still be arriving, so the comparison waits until the newest
    // launch of the home application has the final link.
    ASSERT_TRUE(waitUntil([&] {
        return !home.launches().isEmpty() && home.launches().last().arguments.contains("https://a.example/last");
    }));
    QStringList opened = linksOf(killer, rounds);
    for (const RecordingApp::Launch &launch : home.launches())
        opened += launch.arguments;
    EXPECT_EQ(opened.removeDuplicates(), 0);
    // A killer started before Nadrix died may write down its link after the next one's.
    EXPECT_THAT(opened, testing::UnorderedElementsAreArray(sent + QStringList{"https://a.example/last"}));
    // Once the command has its answer from a Nadrix that lives on, the marks of its launches do not stay behind.
    const QString mark = QCryptographicHash::hash("https://a.example/last", QCryptographicHash::Sha256).toHex() + ".0";
    const QString notes = qEnvironmentVariable("XDG_RUNTIME_DIR") + "/app.tarvelin.Nadrix/deliveries";
    // For a missing folder find prints nothing to standard output either, so the empty result
    // counts only if the folder exists.
    EXPECT_TRUE(waitUntil([&] {
        return run({"find", notes, "-name", mark}).standardOutput.isEmpty() && QFileInfo::exists(notes);
    }));
    signalNadrix(SIGTERM);
    EXPECT_TRUE(waitUntil([&] { return !nadrix.processID(); }));
}

namespace {

/// Where Nadrix notes what it launched for each request.
QString deliveriesFolder() {
    return qEnvironmentVariable("XDG_RUNTIME_DIR") + "/app.tarvelin.Nadrix/deliveries";
}

// Looks through the folder of each request for a file named by the link's SHA-256 in hex with ".0"
// behind it. Without a deliveries folder there is nothing to list, and the answer is false.
bool isMarked(const QString &link) {
    const QString mark = QCryptographicHash::hash(link.toUtf8(), QCryptographicHash::Sha256).toHex() + ".0";
    for (const QFileInfo &request : QDir(deliveriesFolder()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFileInfo::exists(request.filePath() + '/' + mark))
            return true;
    }
    return false;
}

/// An application reached over the bus, here in the test: it writes down each link and, when "armed" is there, kills
/// the caller just after the call has returned to it.
class BusApplication : public QDBusVirtualObject {
public:
    static constexpr char name[] = "org.example.Bus";

    QString introspect(const QString &) const override { return {}; }
    // Runs when the test process handles its events. It stores the links of an Open call, notes
    // the last one as unmarked and, when armed, looks up the caller's process. The kill is left to
    // serve(), because at this point the caller is still waiting for its answer.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
        if (message.member() == "Open")
            links += message.arguments().first().toStringList();
        if (!links.isEmpty())
            m_unmarked = links.last();
        // remove() succeeds only while the file is there, so one arming leads to one kill, however
        // many calls come in.
        if (QFile::remove(homePath("armed")))
            m_caller = pid_t(connection.interface()->servicePid(message.service()).value());
        return connection.send(message.createReply());
    }
    /// A kill now would open the link twice, as it would for any caller of a bus method that dies before the answer.
    bool isBetweenAnswerAndMark() {
        if (!m_unmarked.isEmpty() && isMarked(m_unmarked))
            m_unmarked.clear();
        return !m_unmarked.isEmpty();
    }
    /// Kills the caller when asked, but only once its call has returned.
    void serve() {
        // exchange() clears the caller along with the kill, so a waiting loop that calls this over
        // and over signals it once.
        if (m_caller && !isBetweenAnswerAndMark())
            kill(std::exchange(m_caller, 0), SIGKILL);
    }
    // Meant for the end of a round: a caller noted in it must not be killed in the next one.
    void forgetCall() { m_unmarked.clear(), m_caller = 0; }
    /// Lets a call that is on its way arrive: a bus round trip for the daemon, then the events for this process.
    void takeCallsOnTheirWay() {
        for (int trip = 0; trip < 3; ++trip) {
            m_bus.interface()->call("GetId");
            processEvents();
        }
    }

    bool isRunning() const { return m_bus.interface()->isServiceRegistered(name); }
    // The object comes first, so that a caller who reacts to the name finds something behind it.
    // stop() goes the other way round.
    void start() {
        m_bus.registerVirtualObject("/org/example/Bus", this);
        m_bus.registerService(name);
    }
    void stop() {
        m_bus.unregisterService(name);
        m_bus.unregisterObject("/org/example/Bus");
    }

    QStringList links;

private:
    // The last link that came in and has not been seen with a mark; empty when nothing is pending.
    QString m_unmarked;
    pid_t m_caller = 0;
    // A connection of its own, so the name and the object are not tied to the sessionBus() that
    // the rest of the test uses.
    QDBusConnection m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "bus-application");
};

} // namespace

// Goes through eight kinds of launch with six rounds each, tries to kill Nadrix in each round and
// compares the totals at the end. The links per command add up to 37, so 222 links are sent.
TEST_F(Lifecycle, EachLinkOpensOnceAndTheCommandWaitsForItsStartOnEveryWay) {
    // Every program below ends Nadrix as it starts while the file "armed" is there, which it takes away.
    const RecordingApp recorder("org.example.Recorder");
    const QByteArray nadrixProgram = QFileInfo(Bundle::contentsPath("bin/Nadrix")).canonicalFilePath().toUtf8();
    // Several programs can start at the same time, but rm succeeds for just one of them, which
    // makes that one the killer of the round.
    const QString killer =
        writeFile(homePath("killer"), "#!/bin/sh\n[ \"$(readlink /proc/$PPID/exe)\" = '" + nadrixProgram +
                                          "' ] && rm ~/armed 2>/dev/null && kill -KILL $PPID\nexec " +
                                          recorder.program().toUtf8() + " \"$@\"\n");
    QFile::setPermissions(killer, QFile::ReadOwner | QFile::ExeOwner);
    const auto entry = [&](const QString &identifier, const QString &lines) {
        return addApp(web, writeFile(homePath(".local/share/applications/" + identifier + ".desktop"),
                                     "[Desktop Entry]\nType=Application\nName=" + identifier.toUtf8() +
                                         "\nMimeType=x-scheme-handler/https;\n" + lines.toUtf8() + '\n'));
    };
    // With %U one process gets all links of a command; with %u, as in the next entry, there is a
    // process for each link.
    NadrixHandlerApp *all = entry("all", "Exec=" + killer + " %U");
    NadrixHandlerApp *each = entry("each", "Exec=" + killer + " %u");
    NadrixHandlerApp *rewriting = entry("rewriting", "Exec=" + killer + " %u");
    rewriting->rewriteURL = true;
    rewriting->rewriteURLType = NadrixHandlerAppRewriteURLType::script;
    rewriting->rewriteURLScriptText = "url.pathname += 'rewritten'";
    // The entry is named like the bus name, as activation over the bus requires. Exec remains as
    // the way in when the bus cannot start the application, which is what Bus::missing tries.
    NadrixHandlerApp *bus = entry(BusApplication::name, "DBusActivatable=true\nExec=" + killer + " %U");
    ruleFor(all, {"all.example"});
    ruleFor(each, {"each.example"});
    ruleFor(rewriting, {"rewrite.example"});
    NadrixHandlerRule *cleaning = ruleFor(each, {"clean.example"});
    cleaning->scriptUse = true;
    cleaning->script = R"(ctx.url.searchParams.delete("utm");)";
    ruleFor(bus, {"bus.example"});
    nadrix.save();
    // The bus waits until the application has its name.
    const QString service = homePath(".local/share/dbus-1/services/") + BusApplication::name + ".service";
    // Activation brings up no application here. The shell leaves ~/wanted as a sign and waits up
    // to 60 seconds for the name, which the test takes once it sees the file.
    const QByteArray serviceFile = QByteArray("[D-BUS Service]\nName=") + BusApplication::name +
                                   "\nExec=/bin/sh -c 'touch ~/wanted; exec gdbus wait --session --timeout 60 " +
                                   BusApplication::name + "'\n";
    BusApplication application;

    // With running, the application has its name before the command starts; with started, it takes
    // the name after the bus has asked for it; with missing, it stays away and there is no service
    // file.
    enum class Bus { none, running, started, missing };
    // links is the number in one command. query is appended to what is sent and arrives to what
    // must be opened, and without runtimeFolder the command runs with XDG_RUNTIME_DIR unset.
    const struct {
        QString host;
        int links;
        QString query, arrives;
        Bus bus = Bus::none;
        bool runtimeFolder = true;
    } kinds[] = {
        {"all.example", 3},
        // Each process starts some time after the one before, so the first one's kill lands among them.
        {"each.example", 8},
        {"rewrite.example", 4, "", "rewritten"},
        {"clean.example", 8, "?a=1&utm=1", "?a=1"},
        {"bus.example", 2, "", "", Bus::running},
        {"bus.example", 2, "", "", Bus::started},
        {"bus.example", 2, "", "", Bus::missing},
        {"each.example", 8, "", "", Bus::none, false},
    };
    // Both lists grow over all kinds. The size of sent is part of each path, so no two links are
    // equal and a second opening cannot pass for another link.
    QStringList sent, arrived;
    for (const auto &[host, links, query, arrives, busKind, runtimeFolder] : kinds) {
        SCOPED_TRACE(qPrintable(host));
        if (busKind == Bus::missing)
            QFile::remove(service);
        else
            writeFile(service, serviceFile);
        // The daemon has to read its service files again, or it might go on with those of the kind
        // before.
        QDBusConnection::sessionBus().interface()->call("ReloadConfig");
        if (!runtimeFolder && nadrix.processID()) {
            // So that the command starts one without it.
            signalNadrix(SIGKILL);
            ASSERT_TRUE(waitUntil([&] { return !nadrix.processID(); }));
        }
        // Even rounds kill Nadrix as the first program starts, odd ones at a random moment while the command waits.
        for (int round = 0; round < 6; ++round) {
            application.stop();
            if (busKind == Bus::running)
                application.start();
            QByteArrayList arguments{"env"};
            if (!runtimeFolder)
                arguments += {"-u", "XDG_RUNTIME_DIR"};
            arguments.append("nadrix");
            for (int link = 0; link < links; ++link) {
                const QString path = QString("https://%1/%2/%3/").arg(host).arg(sent.size()).arg(link);
                sent.append(path + query);
                arrived.append(path + arrives);
                arguments.append(sent.last().toUtf8());
            }
            if (round % 2 == 0)
                writeFile(homePath("armed"), {});
            // A sign left from an earlier round would bring up the application before the bus has
            // asked for it in this one.
            QFile::remove(homePath("wanted"));
            Task<ProcessResult> command = runProcess({arguments});
            // The test process stands in for the bus application, so both waits below call this. A
            // plain await would leave a command that needs the application without an answer.
            const auto serve = [&] {
                if (busKind == Bus::started && QFileInfo::exists(homePath("wanted")) && !application.isRunning())
                    application.start();
                application.serve();
            };
            if (round % 2 == 1) {
                // bounded(40) gives 0 to 39, so the kill comes within about 40 ms of the command's
                // start.
                const QDeadlineTimer moment(QRandomGenerator::global()->bounded(40));
                EXPECT_TRUE(waitUntil([&] {
                    serve();
                    return moment.hasExpired();
                }));
                // Held still, it can send nothing more, and what it had sent to the application arrives.
                if (const qint64 process = nadrix.processID(); process && kill(pid_t(process), SIGSTOP) == 0) {
                    application.takeCallsOnTheirWay();
                    // Killed in this gap, Nadrix would have opened the link without a note of it,
                    // and the next instance would open it again. So it runs on until the mark is
                    // there and is killed then.
                    if (application.isBetweenAnswerAndMark()) {
                        kill(pid_t(process), SIGCONT);
                        EXPECT_TRUE(waitUntil([&] { return !application.isBetweenAnswerAndMark(); }));
                    }
                    kill(pid_t(process), SIGKILL);
                }
            }
            ASSERT_TRUE(waitUntil([&] {
                serve();
                return command.isReady();
            }));
            const ProcessResult result = await(std::move(command));
            EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
            // The file is still there if no program took it, and would then kill Nadrix in a later
            // round at an unplanned moment.
            QFile::remove(homePath("armed"));
            application.forgetCall();
        }
    }
    const auto opened = [&] {
        QStringList links = application.links;
        for (const RecordingApp::Launch &launch : recorder.launches())
            links += launch.arguments;
        return links;
    };
    // With >= too many links end the wait as well, and the comparison then names the surplus.
    EXPECT_TRUE(waitUntil([&] { return opened().size() >= arrived.size(); }));
    EXPECT_THAT(opened(), testing::UnorderedElementsAreArray(arrived));
    // Each recorded once, under the link as it came, whichever Nadrix launched it.
    const auto recorded = [&] {
        QStringList links;
        for (const HistoryItemPtr &item : nadrix.history())
            links.append(item->url()->absoluteString());
        return links;
    };
    EXPECT_TRUE(waitUntil([&] { return recorded().size() >= sent.size(); }));
    EXPECT_THAT(recorded(), testing::UnorderedElementsAreArray(sent));
    signalNadrix(SIGTERM);
    EXPECT_TRUE(waitUntil([&] { return !nadrix.processID(); }));
}

TEST_F(Lifecycle, TheBareCommandStartsItWithoutReopening) {
    ASSERT_EQ(run({"sh", "-c", "nadrix 2>>~/nadrix.log"}).exitCode, 0);
    // Ended before the log is read, so that the whole run from start to termination is in it.
    nadrix.stop();
    EXPECT_THAT(nadrix.log(), Includes("applicationWillTerminate"));
    EXPECT_THAT(nadrix.log(), testing::Not(Includes("applicationShouldHandleReopen")));
}

TEST_F(Lifecycle, ALinkThatWasAcceptedStillOpensAfterSigterm) {
    // The script spins for 200 ms, so that the signal can come while the accepted link is still
    // being worked on.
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
    // The daemon answers for org.freedesktop.DBus with its own process ID, so this ends the bus
    // itself.
    expectRegularEndAfter(
        [] { kill(QDBusConnection::sessionBus().interface()->servicePid("org.freedesktop.DBus"), SIGTERM); });
}

TEST_F(Lifecycle, LosingTheDisplayIsARegularEnd) {
    QProcess server;
    // With -displayfd 1 Xvfb picks a free display and writes its number to standard output once it
    // is ready: the line "5" becomes the DISPLAY ":5".
    server.start("Xvfb", {"-displayfd", "1", "-noreset", "-nolisten", "tcp"});
    ASSERT_TRUE(waitUntil([&] { return server.canReadLine(); }));
    // Set before Nadrix starts, because a process takes its environment from its parent at that
    // moment.
    qputenv("DISPLAY", ':' + server.readLine().trimmed());
    expectRegularEndAfter([&] { server.terminate(); });
    server.waitForFinished();
}

TEST_F(Lifecycle, AnInstallationRunsFromItsOwnPrefix) {
    // A blank, quotes and a dollar sign all need quoting in the Exec lines of the desktop entry
    // and the service file.
    const QString prefix = homePath("my \"programs\" $HOME");
    const ProcessResult result = run({"cmake", "--install", Bundle::prefixPath(""), "--prefix", prefix});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString entry = "/share/applications/app.tarvelin.Nadrix.desktop";
    const QString service = "/share/dbus-1/services/app.tarvelin.Nadrix.service";
    // The validator prints nothing about an entry that it accepts.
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
    // An item runs from "- " over the following lines that are indented by two blanks and ends at
    // the first that is not.
    for (const auto &item : QRegularExpression(R"(\n- ((?:.|\n  )+))").globalMatch(changelog))
        EXPECT_TRUE(packaged.contains(words(item.captured(1)))) << qPrintable(item.captured(1));
    // A heading for version 1.2 asks for "nadrix (1.2)" and its day, written with the month's
    // name, in the packaged changelog. The metainfo must have a release with the same version and
    // the date as the heading writes it.
    for (const auto &heading : QRegularExpression(R"(\n## ([\d.]+) \((\d+-\d+-\d+)\))").globalMatch(changelog)) {
        const QString day = QDate::fromString(heading.captured(2), Qt::ISODate).toString("dd MMM yyyy");
        EXPECT_THAT(packaged, Includes(QString("nadrix (%1)").arg(heading.captured(1))));
        EXPECT_THAT(
            QString(readFile(metainfo)),
            Includes(QString(R"(<release version="%1" date="%2"/>)").arg(heading.captured(1), heading.captured(2))));
        EXPECT_THAT(packaged, Includes(day)) << qPrintable(heading.captured(0));
    }
    // Copied to ~/.local/share, where gio and the bus find them, while the program they name stays
    // under the prefix.
    for (const QString &file : {entry, service})
        writeFile(homePath(".local" + file), readFile(prefix + file));
    QDBusConnection::sessionBus().interface()->call("ReloadConfig");
    ruleFor(homeApp);
    nadrix.save();

    run({"gio", "open", "https://a.example/"});
    EXPECT_THAT(linksOf(home), ElementsAre("https://a.example/"));
    // Asks for the process ID at each call, since the start over the bus below makes a new
    // process.
    const auto runningProgram = [&] { return QFile::symLinkTarget(QString("/proc/%1/exe").arg(nadrix.processID())); };
    const QString installed = prefix + "/lib/nadrix/Nadrix.app/Contents/bin/Nadrix";
    EXPECT_EQ(runningProgram(), installed);

    nadrix.stop();
    QDBusConnection::sessionBus().interface()->startService(Bundle::identifier());
    EXPECT_EQ(runningProgram(), installed);
}

TEST_F(Lifecycle, PatternsUpgradedByAStartThatWasKilledBeforeItsSettingsNotedItAreNotUpgradedAgain) {
    addRule(nadrix.objects().insert<NadrixFileHandler>(), {"/home/me/notes/*.txt", "/home/me/*"});
    nadrix.settings().currentVersion = "4.2.0";
    nadrix.save();
    // What that start leaves: the new patterns, saved as it saves them, and the settings of the version before.
    ASSERT_TRUE(upgradeFileGlobPatterns(nadrix.objects()));

    nadrix.start(RealNadrix::Display::none);
    EXPECT_EQ(nadrix.stop(), 0);
    nadrix.reload();
    EXPECT_THAT(nadrix.objects().fetch<NadrixHandlerRule>().first()->useOnDomains(),
                ElementsAre("/home/me/notes/**/*.txt", "/home/me/**/*"));
    // The start still notes the upgrade as done and stores the new version, which the killed one
    // did not get to.
    EXPECT_TRUE(nadrix.settings().updatedFileGlobPatternsToMatchVersion43());
    EXPECT_EQ(nadrix.settings().currentVersion(), Bundle::version());
    // Its backup came before the upgrade; another now would hold the upgraded patterns.
    EXPECT_THAT(QDir(Application::groupContainerPath() + "/backups.noindex").entryList({"*.nadrix-backup"}),
                testing::IsEmpty());
}
