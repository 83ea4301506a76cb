/*
 * Drives Nadrix on an X11 desktop with keys and clicks from xdotool, and reads the outcome from
 * window titles, xdg-settings, the stored history and a notification server of its own. The tray
 * tests call trayIcon() to bring up a panel, wait until the icon has a window, and then click it
 * through openTrayMenu(). Nadrix runs as a separate process and keys go to whatever has the focus,
 * so a step that depends on a window or menu waits for it first.
 */
#include "platform/workspace/Workspace.h"
#include "tests/journeys/Journey.h"
#include "tests/support/NotificationServer.h"

using ShellJourney = Journey;

TEST(FirstStart, TheSetupMakesNadrixTheDefaultBrowserByKeyboardAndThenShowsSettings) {
    const RecordingApp browser{"org.example.Home", {.name = "Home Browser"}};
    RealNadrix nadrix;
    // Without a stored version this start counts as a first one, which brings up the setup window.
    nadrix.settings().currentVersion = std::nullopt;
    const auto defaultBrowser = [] { return run({"xdg-settings", "get", "default-web-browser"}).standardOutput; };
    for (const char *scheme : {"http", "https"})
        Workspace::setDefaultApplication(browser.identifier(), Workspace::mimeTypeForScheme(scheme));
    // Proves the starting point: were Nadrix the default already, the change checked below would
    // show nothing.
    ASSERT_EQ(defaultBrowser(), "org.example.Home.desktop\n");

    exposeControls();
    nadrix.start();
    ASSERT_TRUE(waitForActiveWindow("Nadrix Setup"));
    xdotool({"key", "Return"});
    // The keys go to the next page only once it is there.
    ASSERT_TRUE(waitUntil([] { return !controlOnScreen("Make Nadrix the default browser…").isEmpty(); }));
    xdotool({"key", "Tab", "space"});
    EXPECT_TRUE(waitUntil([&] { return defaultBrowser() == "app.tarvelin.Nadrix.desktop\n"; }));
    xdotool({"key", "Return", "Return"});
    EXPECT_TRUE(waitForActiveWindow("Nadrix Settings"));

    // The setup ran in the other process, so the stored objects are read again here. An empty
    // result makes value(0) null, which the assertion catches.
    nadrix.reload();
    const auto *web = nadrix.objects().fetch<NadrixSchemeHandler>().value(0);
    ASSERT_TRUE(web);
    QStringList browsers;
    for (const NadrixHandlerApp *app : web->apps())
        browsers.append(app->bundleIdentifier());
    // The browser that was the default before the setup must be kept among the apps for web links.
    EXPECT_TRUE(browsers.contains("org.example.Home"));
}

namespace {

/// Starts a panel for the tray, and gives the window of Nadrix's icon in it once it is there.
QString trayIcon() {
    static bool hasPanel = false;
    // The exchange returns the old value, so the first call in this test process starts the panel
    // and later calls only look for the icon.
    if (!std::exchange(hasPanel, true))
        startDetached({{"trayer", "--edge", "top", "--align", "left", "--widthtype", "pixel", "--width", "100",
                        "--height", "32"}});
    const QString tree = run({"xwininfo", "-name", "panel", "-tree"}).standardOutput;
    // A line such as 0x1e00007 "Nadrix" gives 0x1e00007. Without a panel or an icon nothing
    // matches and the result is empty, which callers poll for.
    return QRegularExpression(R"((0x\w+) "Nadrix")").match(tree).captured(1);
}

/// Right-clicks the icon until its menu is on the screen.
[[nodiscard]] bool openTrayMenu(const RealNadrix &nadrix) {
    // The menu counts as open once the process has more windows than just before the click. A
    // click that comes to nothing lets the inner wait run out, and the outer one counts afresh and
    // clicks again.
    return waitUntil([&] {
        const qsizetype before = windowsOf(nadrix.processID()).size();
        xdotool({"mousemove", "--window", trayIcon(), "10", "10", "click", "3"});
        return waitUntil([&] { return windowsOf(nadrix.processID()).size() > before; });
    });
}

} // namespace

TEST_F(ShellJourney, TheTrayIconComesAndGoesWithItsSettingAndItsMenuQuits) {
    // Called for its side effect: the panel is launched before Nadrix. The result is not needed
    // yet.
    trayIcon();
    nadrix.start();
    const auto icon = trayIcon;
    ASSERT_TRUE(waitUntil([&] { return !icon().isEmpty(); }));

    // Without a window, opening Nadrix again leads to Settings, whose second switch hides the icon.
    nadrix.send({});
    ASSERT_TRUE(waitForActiveWindow("Nadrix Settings"));
    xdotool({"key", "Tab", "Tab", "space"});
    ASSERT_TRUE(waitUntil([&] { return icon().isEmpty(); }));
    // The focus is still on the switch, so space alone turns it back on.
    xdotool({"key", "space"});
    ASSERT_TRUE(waitUntil([&] { return !icon().isEmpty(); }));

    ASSERT_TRUE(openTrayMenu(nadrix));
    // Up in a freshly opened menu goes to its last entry, so the test need not count the entries
    // above the one that quits.
    xdotool({"key", "Up", "Return"});
    ASSERT_TRUE(waitUntil([&] { return nadrix.processID() == 0; }));
    EXPECT_EQ(nadrix.waitForExit(), 0);
}

TEST_F(ShellJourney, HelpOpensInTheFirstBrowserRatherThanInTheChooser) {
    trayIcon();
    nadrix.start();
    ASSERT_TRUE(waitUntil([&] { return !trayIcon().isEmpty(); }));
    ASSERT_TRUE(openTrayMenu(nadrix));
    xdotool({"key", "ctrl+i"});
    const QStringList links = linksOf(home);
    // Asserted before first(), which must not be called on an empty list.
    ASSERT_EQ(links.size(), 1);
    EXPECT_TRUE(links.first().startsWith("file://") && links.first().endsWith("/Resources/help/index.html"))
        << links.first().toStdString();
}

// Links in prose of any script, and no word that only looks like a scheme.
TEST_F(ShellJourney, OpenFromClipboardTakesTheLinksThatAReaderSees) {
    ruleFor(homeApp);
    trayIcon();
    nadrix.start();
    ASSERT_TRUE(waitUntil([&] { return !trayIcon().isEmpty(); }));
    // The links touch their neighbours without spaces: the one ending in /zh follows a Chinese
    // letter and is closed by an ideographic full stop, and neither may end up in it. Words such
    // as File:report-final have the form of a link but are prose.
    offer("clipboard", "请访问https://a.test/zh。詳しくは「https://a.test/ja」をご覧ください。\n"
                       "자세한 내용은https://a.test/ko 참조 Message:see the notes, File:report-final\n"
                       "راجع https://a.test/ar، देखें https://a.test/hi। Slack:#general Magnet:strong");
    ASSERT_TRUE(openTrayMenu(nadrix));
    xdotool({"key", "ctrl+c"});
    const QStringList links{"https://a.test/zh", "https://a.test/ja", "https://a.test/ko", "https://a.test/ar",
                            "https://a.test/hi"};
    EXPECT_EQ(waitForLinks(home, 5), links);
    // The rows are written in the order of the links, so a word taken for a link would stand among them.
    QStringList written;
    // Each try rebuilds the list, or rows from an earlier try would be there twice. Prepending
    // turns the history round, as it gives the latest row first.
    EXPECT_TRUE(waitUntil([&] {
        written.clear();
        for (const HistoryItemPtr &item : nadrix.history())
            written.prepend(item->urlRepresentation());
        return written.contains(links.last());
    }));
    EXPECT_EQ(written, links);
}

TEST_F(ShellJourney, WithoutATrayTheDesktopEntryActionsOpenTheWindowsOfItsMenu) {
    nadrix.start();
    const QString entry = readFile(homePath(".local/share/applications/app.tarvelin.Nadrix.desktop"));
    QMap<QString, QString> commands;
    // Takes the name of each action section and the command from its Exec line, which has to
    // follow the Name line directly. The dot does not match a line break, so each capture ends
    // with its line.
    for (const QRegularExpressionMatch &action :
         QRegularExpression(R"(\[Desktop Action ([\w-]+)\]\nName=.+\nExec=(.+))").globalMatch(entry))
        commands.insert(action.captured(1), action.captured(2));
    EXPECT_THAT(entry, Includes("Actions=settings;history;services;release-notes;"));

    const std::pair<QString, QString> windows[] = {
        {"history", "Nadrix History"}, {"settings", "Nadrix Settings"}, {"release-notes", "Nadrix Release notes"}};
    for (const auto &[action, title] : windows) {
        // The subscript below would quietly insert an empty command for a missing action, so its
        // presence is asserted first.
        ASSERT_TRUE(commands.contains(action)) << qPrintable(action);
        const QStringList words = QProcess::splitCommand(commands[action]);
        EXPECT_EQ(run(words).exitCode, 0) << qPrintable(action);
        EXPECT_TRUE(waitForActiveWindow(title)) << qPrintable(title);
    }
    // An unknown window name is answered with the names that are accepted.
    EXPECT_THAT(nadrix.command({"--show", "tutorial"}).standardError, Includes("settings|history|release-notes"));
}

TEST_F(ShellJourney, EveryWindowOpensWithinTheRoomThatATallPanelLeaves) {
    startDetached({{"trayer", "--edge", "bottom", "--widthtype", "pixel", "--width", "100", "--heighttype", "pixel",
                    "--height", "200", "--SetDockType", "true", "--SetPartialStrut", "true"}});
    // The property holds x, y, width and height, so "= 0, 0, 1280, 800" gives 800. Before the
    // property exists the result is 0.
    const auto roomHeight = [] {
        const QString area = run({"xprop", "-root", "_NET_WORKAREA"}).standardOutput;
        return QRegularExpression(R"(= \d+, (\d+), \d+, (\d+))").match(area).captured(2).toInt();
    };
    // The test counts on a screen 1000 pixels high, of which the panel takes 200. Nadrix starts
    // only once that room is reserved.
    ASSERT_TRUE(waitUntil([&] { return roomHeight() == 800; }));
    nadrix.start();
    for (const auto &[window, title] : {std::pair{"settings", "Nadrix Settings"},
                                        {"history", "Nadrix History"},
                                        {"release-notes", "Nadrix Release notes"}}) {
        nadrix.send({"--show", window});
        ASSERT_TRUE(waitForActiveWindow(title));
        const QString shape = xdotool({"getactivewindow", "getwindowgeometry", "--shell"});
        // Reads one KEY=number line. Only digits match, so a negative position such as X=-5 gives
        // 0 and fails the checks below.
        const auto value = [&](const QString &key) {
            return QRegularExpression(key + R"(=(\d+))").match(shape).captured(1).toInt();
        };
        EXPECT_GT(value("Y"), 0) << title;
        // With Y=40 and HEIGHT=600 the window ends at 640, within the room.
        EXPECT_LE(value("Y") + value("HEIGHT"), 800) << title;
        // Not in a corner.
        EXPECT_GT(value("X"), 0) << title;
    }
}

TEST_F(ShellJourney, ANoticeLeavesWithNadrixAndTheNextStartTellsAgainWithAButtonThatWorks) {
    const NotificationServer server;
    for (const char *scheme : {"http", "https"})
        Workspace::setDefaultApplication(home.identifier(), Workspace::mimeTypeForScheme(scheme));
    web->enabled = true;
    nadrix.settings().notificationsEnabled = true;
    const QString title = "Nadrix is not set as default browser";

    nadrix.start();
    ASSERT_TRUE(waitUntil([&] { return server.titles().count(title) == 1; }));
    EXPECT_EQ(nadrix.stop(), 0);
    EXPECT_EQ(server.shownCount(), 0);

    nadrix.start();
    // The titles add up over both starts, so the second notice makes the count 2 although the
    // first has left the screen.
    ASSERT_TRUE(waitUntil([&] { return server.titles().count(title) == 2; }));
    server.press("Fix it", "browser");
    EXPECT_TRUE(waitUntil([] {
        return run({"xdg-settings", "get", "default-web-browser"}).standardOutput == "app.tarvelin.Nadrix.desktop\n";
    }));
}

TEST_F(ShellJourney, EveryTakeoverGetsOneNoticeThatWorksThroughAnswersAndKills) {
    const NotificationServer server;
    const auto takeWeb = [&] {
        for (const char *scheme : {"http", "https"})
            Workspace::setDefaultApplication(home.identifier(), Workspace::mimeTypeForScheme(scheme));
    };
    const auto isNadrixTheBrowser = [] {
        return run({"xdg-settings", "get", "default-web-browser"}).standardOutput == "app.tarvelin.Nadrix.desktop\n";
    };
    const QString title = "Nadrix is not set as default browser";
    // Holds only when the title has been sent that many times in all and a single notice is up, so
    // an old notice left beside the new one fails it.
    const auto toldTimes = [&](int count) {
        return waitUntil([&] { return server.titles().count(title) == count && server.shownCount() == 1; });
    };
    takeWeb();
    web->enabled = true;
    nadrix.settings().notificationsEnabled = true;

    // A kill leaves the notice up; the next start takes it back and tells again.
    nadrix.start();
    ASSERT_TRUE(toldTimes(1));
    // SIGKILL cannot be caught, so Nadrix has no chance to withdraw its notice.
    EXPECT_EQ(nadrix.stop(SIGKILL), -1);
    EXPECT_EQ(server.shownCount(), 1);
    nadrix.start();
    ASSERT_TRUE(toldTimes(2));

    // Answered through the server's menu, the notice leaves at once.
    server.press("Fix it", "browser");
    ASSERT_TRUE(waitUntil(isNadrixTheBrowser));
    EXPECT_TRUE(waitUntil([&] { return server.shownCount() == 0; }));

    // The next takeover is told at the next check, and its notice leaves with Nadrix.
    takeWeb();
    EXPECT_EQ(nadrix.stop(), 0);
    nadrix.start();
    // Two notices came before this takeover, so one more makes three.
    ASSERT_TRUE(toldTimes(3));
    EXPECT_EQ(nadrix.stop(), 0);
    EXPECT_EQ(server.shownCount(), 0);
}
