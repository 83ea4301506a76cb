/*
 * Plays whole sessions with Settings against a running Nadrix. A test puts handlers, applications
 * and rules into the store, exposes the controls and only then starts Nadrix, which it drives by
 * clicks on named controls and by keys. Results are read in three places: the launches of the
 * recording applications, the desktop's default for a type, and the store, which needs
 * nadrix.reload() before a fetch to show what the other process wrote. Nadrix's questions and
 * messages are windows titled just "Nadrix", so a test waits for that title before it sends the
 * keys that answer them.
 */
#include "tests/journeys/Journey.h"

#include "core/model/NadrixFileGroupHandler.h"
#include "core/model/NadrixFileHandler.h"
#include "platform/bundle/Bundle.h"
#include "platform/workspace/Workspace.h"

#include <QTest>
#include <SQLiteCpp/Database.h>

using HandlersJourney = Journey;

namespace {

QString defaultFor(const QString &mimeType) {
    const QString answer = run({"gio", "mime", mimeType}).standardOutput;
    // The first line ends in a colon and the default, such as ": org.example.Vim.desktop", and the
    // part after the colon is returned. Without a default the line has no such part and the result
    // is empty.
    return answer.section('\n', 0, 0).section(": ", 1);
}

/// Opens Settings on the tab of this title.
void openTab(RealNadrix &nadrix, const QString &title) {
    // Sending no link at all brings up Settings. A failed assertion below leaves just this helper,
    // so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    nadrix.send({});
    ASSERT_TRUE(waitForActiveWindow("Nadrix Settings"));
    ASSERT_TRUE(clickControl(title));
}

/// Clicks the control until the window of this title has the keyboard: while a page is laid out, a control can move
/// away from where the click goes.
[[nodiscard]] bool openByClicking(const QString &control, const QString &title, int clicks = 1) {
    const auto isOpen = [&] { return xdotool({"getactivewindow", "getwindowname"}) == title; };
    return waitUntil([&] {
        // Asked before each click, so that a window that came up late does not get a second one.
        if (isOpen())
            return true;
        if (!clickControl(control, 1, clicks))
            return false;
        // Each click gets three seconds to bring the window up. The inner wait also ends when they
        // have passed, so isOpen() is asked once more, and a false result lets the outer wait
        // click again.
        const QDeadlineTimer patience(3000);
        return waitUntil([&] { return isOpen() || patience.hasExpired(); }) && isOpen();
    });
}

/// Waits until Nadrix shows that many windows and menus.
[[nodiscard]] bool waitForWindows(const RealNadrix &nadrix, int count) {
    // An open menu counts as a window too: Settings alone is 1, with its context menu 2, and with
    // a submenu 3.
    return waitUntil([&] { return windowsOf(nadrix.processID()).size() == count; });
}

} // namespace

TEST_F(HandlersJourney, DeletingASchemeHandlerGivesTheSchemeBackAndItsLinksNoLongerComeBack) {
    // Another application must offer the scheme, or there would be none to give it back to.
    const RecordingApp terminal{"org.example.Terminal", {.name = "Terminal", .mimeTypes = {"x-scheme-handler/ssh"}}};
    const QString ssh = Workspace::mimeTypeForScheme("ssh");
    addSchemeHandler(nadrix.objects(), "ssh");
    exposeControls();
    nadrix.start();
    Workspace::setDefaultApplication(Bundle::identifier(), ssh);
    // Without this the change of default further down would prove nothing.
    ASSERT_EQ(defaultFor(ssh), Bundle::identifier() + ".desktop");

    ASSERT_NO_FATAL_FAILURE(openTab(nadrix, "Schemes"));
    ASSERT_TRUE(clickControl("SSH"));
    xdotool({"key", "Delete"});
    ASSERT_TRUE(waitForActiveWindow("Nadrix"));
    // The focus starts on the default button; shift+Tab goes to the other one, which confirms the
    // removal, and space presses it.
    xdotool({"key", "shift+Tab", "space"});
    ASSERT_TRUE(waitUntil([&] { return defaultFor(ssh) == "org.example.Terminal.desktop"; }));

    // Opened through the desktop and not sent to Nadrix, so the link takes the way that a click in
    // any program would take.
    run({"gio", "open", "ssh://build.example/"});
    EXPECT_EQ(linksOf(terminal), QStringList{"ssh://build.example/"});
    nadrix.reload();
    EXPECT_TRUE(nadrix.objects().fetch<NadrixSchemeHandler>([](auto *h) { return h->scheme() == "ssh"; }).isEmpty());
}

TEST_F(HandlersJourney, MovingAFileTypeIntoAGroupKeepsItsApplicationsAndRulesWhenAsked) {
    const RecordingApp vim{"org.example.Vim", {.name = "Vim", .mimeTypes = {"text/markdown"}}};
    auto *group = nadrix.objects().insert<NadrixFileGroupHandler>();
    group->name = "Documents";
    group->addFilenameExtension("txt");
    auto *markdown = nadrix.objects().insert<NadrixFileHandler>();
    markdown->filenameExtension = "md";
    markdown->identifier = "text/markdown";
    addApp(markdown, vim);
    addRule(markdown, {"**/*.md"})->name = "Notes";
    exposeControls();
    nadrix.start();

    ASSERT_NO_FATAL_FAILURE(openTab(nadrix, "Files"));
    // Button 3 opens the context menu of the file type.
    ASSERT_TRUE(clickControl(".md", 3));
    // Menus are no controls of a window: the keys lead through them, "Move to Group" first and then the group.
    ASSERT_TRUE(waitForWindows(nadrix, 2));
    xdotool({"key", "Down", "Right"});
    ASSERT_TRUE(waitForWindows(nadrix, 3));
    xdotool({"key", "Return"});
    ASSERT_TRUE(waitForActiveWindow("Nadrix"));
    // "Keep Them" is the default.
    xdotool({"key", "Return"});

    // Each poll reads the store anew; the move is saved once the separate handler for md is gone.
    ASSERT_TRUE(waitUntil([&] { return nadrix.reload(), nadrix.objects().fetch<NadrixFileHandler>().isEmpty(); }));
    // value(0) gives a null pointer for an empty list, which the next line catches.
    const auto *documents = nadrix.objects().fetch<NadrixFileGroupHandler>().value(0);
    ASSERT_TRUE(documents);
    // The moved extension goes behind those that the group already had.
    EXPECT_EQ(documents->filenameExtensions(), (QStringList{"txt", "md"}));
    ASSERT_EQ(documents->apps().size(), 1);
    EXPECT_EQ(documents->apps().first()->bundleIdentifier(), "org.example.Vim");
    ASSERT_EQ(documents->rules().size(), 1);
    EXPECT_EQ(documents->rules().first()->name(), "Notes");

    const QString file = writeFile(homePath("notes.md"), "# Notes\n");
    // Sent as a plain path, but the application gets it as a file URL.
    nadrix.send({file});
    EXPECT_EQ(linksOf(vim), QStringList{"file://" + file});
}

TEST_F(HandlersJourney, RemovingARulesLastPatternTurnsItOffInsteadOfCatchingEveryLink) {
    ruleFor(homeApp)->name = "Default";
    // Added last and therefore above Default: if it stayed on without a pattern, it would take the
    // links meant for Default.
    ruleFor(workApp, {"work.test"})->name = "Work";
    // A tip would add its close button to the way.
    nadrix.settings().hideTips = true;
    exposeControls();
    nadrix.start();

    ASSERT_NO_FATAL_FAILURE(openTab(nadrix, "Browsers"));
    // Button 1, clicked twice: a double click opens the rule's editor.
    ASSERT_TRUE(clickControl("Work", 1, 2));
    ASSERT_TRUE(waitForActiveWindow("Edit Rule"));
    ASSERT_TRUE(clickControl("work.test"));
    xdotool({"key", "Delete"});
    // Save must not be clicked before the pattern has left the list, or the rule could be saved
    // with it.
    ASSERT_TRUE(waitUntil([] { return controlOnScreen("work.test").isEmpty(); }));
    ASSERT_TRUE(clickControl("Save"));
    ASSERT_TRUE(waitForActiveWindow("Nadrix"));
    // "Cancel" is the default; the other button turns the rule off and saves it.
    xdotool({"key", "shift+Tab", "space"});

    // Each call reloads and fetches again, and gives null while no rule has that name, so the
    // result is tested before it is used.
    const auto workRule = [&] {
        nadrix.reload();
        return nadrix.objects().fetch<NadrixHandlerRule>([](auto *rule) { return rule->name() == "Work"; }).value(0);
    };
    ASSERT_TRUE(waitUntil([&] { return workRule() && workRule()->disabled(); }));
    EXPECT_TRUE(workRule()->useOnDomains().isEmpty());
    // No rule names this domain, so it tells a rule that is off from one that catches everything.
    nadrix.send({"https://any.example/"});
    EXPECT_EQ(linksOf(home), QStringList{"https://any.example/"});
    // Asked after home has got the link, so the routing is already decided.
    EXPECT_TRUE(work.launches().isEmpty());
}

TEST_F(HandlersJourney, ARemovalThatCannotBeSavedIsToldAtQuitAndWaitsForTheUser) {
    addSchemeHandler(nadrix.objects(), "ssh");
    const QString store = nadrix.container().store().path();
    // In write-ahead mode SQLite keeps changes in the -wal file and its index in -shm, so the
    // database file alone is not the whole store.
    const QStringList files{store, store + "-wal", store + "-shm"};
    // Declared outside the ways, since one function opens the connection and another one closes
    // it.
    std::optional<SQLite::Database> holder;
    // The reason is SQLite's own message as the log must show it. Calling spoil makes the store
    // unwritable and tells whether that worked; mend undoes it.
    const struct {
        const char *reason;
        std::function<bool()> spoil;
        std::function<void()> mend;
    } ways[] = {
        // Another program holds the store longer than Nadrix waits for it.
        {"database is locked",
         [&] {
             holder.emplace(QFile::encodeName(store).constData(), SQLite::OPEN_READWRITE);
             // IMMEDIATE takes the write lock at once, while a plain BEGIN would wait for the
             // first write. Closing the connection in mend gives the lock back.
             holder->exec("BEGIN IMMEDIATE");
             return true;
         },
         [&] { holder.reset(); }},
        {"attempt to write a readonly database",
         [&] {
             // Permission bits would not stop a process that runs as root, but the immutable flag
             // does. The command fails if one of the three files does not exist, so this runs
             // after Nadrix has started.
             return run(QStringList{"chattr", "+i"} + files).exitCode == 0;
         },
         [&] {
             run(QStringList{"chattr", "-i"} + files);
         }},
    };
    exposeControls();
    // Both rounds use the same handler: it is still there for the second one because the first
    // removal never reached the store.
    for (const auto &[reason, spoil, mend] : ways) {
        SCOPED_TRACE(reason);
        nadrix.start();
        if (!spoil()) {
            std::printf("This file system or user cannot make files immutable.\n");
            continue;
        }
        // Runs at the end of the round and also when an assertion leaves the test early, so that
        // no lock or immutable file stays behind.
        const auto mendAtLast = qScopeGuard(mend);

        ASSERT_NO_FATAL_FAILURE(openTab(nadrix, "Schemes"));
        ASSERT_TRUE(clickControl("SSH"));
        xdotool({"key", "Delete"});
        ASSERT_TRUE(waitForActiveWindow("Nadrix"));
        xdotool({"key", "shift+Tab", "space"});
        // The failed save.
        ASSERT_TRUE(nadrix.waitForLog(QString("failed to delete scheme handler. ") + reason));
        // This is the message about the failed save, under the same title as the question before
        // it.
        ASSERT_TRUE(waitForActiveWindow("Nadrix"));
        xdotool({"key", "Return"});
        const qint64 process = nadrix.processID();
        // The message must be gone first, or the wait after the signal could take it for the one
        // shown at quit.
        ASSERT_TRUE(waitUntil([&] { return !windowsOf(process).contains("Nadrix"); }));

        kill(pid_t(process), SIGTERM);
        // Nadrix stays until the user has read what is lost.
        ASSERT_TRUE(waitUntil([&] { return windowsOf(process).contains("Nadrix"); }));
        ASSERT_TRUE(waitForActiveWindow("Nadrix"));
        xdotool({"key", "Return"});
        // Even with a loss to tell, the quit is an orderly one, with exit code 0.
        EXPECT_EQ(nadrix.waitForExit(), 0);
        EXPECT_TRUE(nadrix.waitForLog(QString("failed to save changed in the context, 1 objects lost. ") + reason));
    }
    nadrix.reload();
    // Neither round could save the removal, so the handler must still be in the store.
    EXPECT_TRUE(NadrixSchemeHandler::find(nadrix.objects(), "ssh"));
}

TEST_F(HandlersJourney, ATakeoverWhileSettingsIsOpenShowsOnEachPageThatTellsIt) {
    const RecordingApp terminal{"org.example.Terminal", {.name = "Terminal", .mimeTypes = {"x-scheme-handler/ssh"}}};
    const RecordingApp vim{"org.example.Vim", {.name = "Vim", .mimeTypes = {"text/markdown"}}};
    const QString ssh = Workspace::mimeTypeForScheme("ssh");
    web->enabled = true;
    NadrixSchemeHandler *sshHandler = addSchemeHandler(nadrix.objects(), "ssh");
    sshHandler->enabled = true;
    addApp(sshHandler, terminal);
    auto *markdown = nadrix.objects().insert<NadrixFileHandler>();
    markdown->filenameExtension = "md";
    markdown->identifier = "text/markdown";
    markdown->enabled = true;
    addApp(markdown, vim);
    exposeControls();
    nadrix.start();
    // Nadrix starts out as the default for all four types, so a "Fix it" seen later comes from a
    // takeover in this test.
    for (const QString &type :
         {Workspace::mimeTypeForScheme("http"), Workspace::mimeTypeForScheme("https"), ssh, QString("text/markdown")})
        Workspace::setDefaultApplication(Bundle::identifier(), type);
    const auto fixItShows = [] { return !controlOnScreen("Fix it").isEmpty(); };
    const auto takenBack = [&](const QString &type) {
        // Both must hold: the desktop names Nadrix again, and the page has noticed it and dropped
        // its button.
        return waitUntil([&] { return defaultFor(type) == Bundle::identifier() + ".desktop" && !fixItShows(); });
    };

    // Taken while the page is in view, and the window stays as it was.
    ASSERT_NO_FATAL_FAILURE(openTab(nadrix, "Browsers"));
    // Waits for a control that belongs to the page; on a page not yet laid out, the check for a
    // missing "Fix it" would pass without meaning.
    ASSERT_TRUE(waitUntil([] { return !controlOnScreen("Warn when Nadrix is not the default").isEmpty(); }));
    EXPECT_FALSE(fixItShows());
    // Changed by the desktop's own tool, so Nadrix has to notice it without being told.
    run({"xdg-settings", "set", "default-web-browser", home.identifier() + ".desktop"});
    EXPECT_TRUE(waitUntil(fixItShows));
    ASSERT_TRUE(clickControl("Fix it"));
    EXPECT_TRUE(takenBack(Workspace::mimeTypeForScheme("https")));

    ASSERT_TRUE(clickControl("Schemes"));
    ASSERT_TRUE(clickControl("SSH"));
    Workspace::setDefaultApplication(terminal.identifier(), ssh);
    EXPECT_TRUE(waitUntil(fixItShows));
    ASSERT_TRUE(clickControl("Fix it"));
    EXPECT_TRUE(takenBack(ssh));

    // Taken while another page is in view: the page tells once it is shown.
    Workspace::setDefaultApplication(vim.identifier(), "text/markdown");
    ASSERT_TRUE(clickControl("Files"));
    ASSERT_TRUE(clickControl(".md"));
    EXPECT_TRUE(waitUntil(fixItShows));
    ASSERT_TRUE(clickControl("Fix it"));
    EXPECT_TRUE(takenBack("text/markdown"));
}

TEST_F(HandlersJourney, ReturnInTheRuleSheetActsOnTheFocusedControlAndSavesOnlyFromAField) {
    ruleFor(workApp, {"*.corp.example"})->name = "Work sites";
    exposeControls();
    nadrix.start();
    // Reloads first, so that a rule saved by the running Nadrix is counted.
    const auto ruleCount = [&] { return nadrix.reload(), nadrix.objects().fetch<NadrixHandlerRule>().size(); };

    ASSERT_NO_FATAL_FAILURE(openTab(nadrix, "Browsers"));
    ASSERT_TRUE(openByClicking("Add rule…", "Edit Rule"));
    // The pointer turns the switch on and leaves the focus there; Return then turns it off and on again.
    ASSERT_TRUE(clickControl("Use script"));
    xdotool({"key", "Return", "Return"});
    xdotool({"key", "Tab", "Return"});
    EXPECT_TRUE(waitUntil([] { return !controlOnScreen("Back").isEmpty(); })) << "the script's page";
    EXPECT_TRUE(waitForActiveWindow("Edit Rule"));
    // Still just the rule made above: none of the Return keys has saved the new one.
    EXPECT_EQ(ruleCount(), 1);

    // The first Escape leaves the script's page and the second closes the sheet. The wait between
    // them makes sure that the second one does not reach the page.
    xdotool({"key", "Escape"});
    ASSERT_TRUE(waitUntil([] { return controlOnScreen("Back").isEmpty(); }));
    xdotool({"key", "Escape"});
    EXPECT_TRUE(waitForActiveWindow("Nadrix Settings"));
    EXPECT_EQ(ruleCount(), 1);
    nadrix.send({"https://intranet.corp.example/"});
    EXPECT_EQ(linksOf(work), QStringList{"https://intranet.corp.example/"});
}

TEST_F(HandlersJourney, ShiftTabWalksBackTheBrowserEditorAndTabEntersAChoiceAtItsChosenSegment) {
    const RecordingApp firefox{"firefox-esr", {.name = "Firefox ESR"}};
    // This makes Profile the chosen segment that Tab has to enter.
    addApp(web, firefox)->browserUseProfiles = true;
    exposeControls();
    nadrix.start();
    ASSERT_NO_FATAL_FAILURE(openTab(nadrix, "Browsers"));
    ASSERT_TRUE(openByClicking("Firefox ESR", "Edit application", 2));
    // Both walks are compared from Name, so the focus must be there before the first key.
    ASSERT_TRUE(waitUntil([] { return focusedControl() == "Name"; })) << qPrintable(focusedControl());

    // Each key moves the focus on; a control that keeps it would end the walk there.
    const auto walk = [](const char *key) {
        QStringList path{focusedControl()};
        // The walk ends when it is back at its start, as in Name, Profile, Save, Name. A path of
        // one entry has equal ends and must still go on; the limit of 40 stops a walk that never
        // returns.
        while (path.size() == 1 || (path.last() != path.first() && path.size() < 40)) {
            xdotool({"key", key});
            // Controls are told apart by name alone, so two neighbours with the same name would
            // count as a focus that stays.
            if (!waitUntil([&] { return focusedControl() != path.last(); }))
                return path << "(stays)";
            path.append(focusedControl());
        }
        return path;
    };
    const QStringList forward = walk("Tab");
    QStringList backward = walk("shift+Tab");
    // A full round starts and ends at Name, so the reversed way back has to equal the way forward,
    // entry by entry.
    std::ranges::reverse(backward);
    EXPECT_EQ(backward, forward) << qPrintable(forward.join(" | "));
    // Launch by profile is chosen, so Tab from Name goes there and not to the first segment.
    ASSERT_GT(forward.size(), 2);
    EXPECT_EQ(forward[1], "Profile") << qPrintable(forward.join(" | "));
    EXPECT_TRUE(forward.contains("How to connect a Firefox add-on") || forward.contains("Firefox → Add-ons → Nadrix"))
        << qPrintable(forward.join(" | "));
}
