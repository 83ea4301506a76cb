/*
 * Works the settings window and the dialogs that it opens, and checks the effects outside it: the
 * autostart entry, the stored tips, the default applications, the database and the exported log.
 * Failures are brought about for real, by a file in the way of a directory or a database that
 * refuses to write. Some checks run in the background, so the tests wait for their log lines or
 * windows.
 */
#include "app/routing/DefaultApplication.h"
#include "app/routing/ScriptExecutorLogger.h"
#include "app/shell/AboutSettingsView.h"
#include "app/shell/SettingsView.h"
#include "app/tips/TipsContainer.h"
#include "core/model/NadrixFileGroupHandler.h"
#include "core/store/Rows.h"
#include "platform/log/Logger.h"
#include "platform/workspace/Workspace.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/NotificationServer.h"

#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>

using testing::Not;
using SettingsTest = ShellFixture;

TEST_F(SettingsTest, TheLoginSwitchWritesAndRemovesTheAutostartEntry) {
    const QString entry = homePath(".config/autostart/app.tarvelin.Nadrix.desktop");
    inspect(open(WindowID::settings), "settings-general");
    click("startAtLogin");
    EXPECT_THAT(readFile(entry), Includes("Exec=\"" + Bundle::contentsPath("bin/Nadrix").toUtf8()));
    EXPECT_EQ(run({"desktop-file-validate", entry}).standardOutput, "");
    click("startAtLogin");
    EXPECT_FALSE(QFile::exists(entry));

    // Only an empty directory can be removed, so the entry must be gone by now. The file that
    // takes its place keeps the directory, and with it the entry, from being made.
    QDir().rmdir(homePath(".config/autostart"));
    writeFile(homePath(".config/autostart"), "in the way");
    click("startAtLogin");
    EXPECT_THAT(logText(), Includes("failed to register login item"));
}

TEST_F(SettingsTest, HidingTheIconBringsItsTipUntilThatIsClosed) {
    QWidget &window = open(WindowID::settings);
    EXPECT_FALSE(findWidget("tip"));
    click("showMenuBarItem");
    EXPECT_FALSE(findWidget("menuBarIcon"));
    EXPECT_THAT(visibleText(widget("tip")), Includes("without the Tray Icon"));
    inspect(window, "settings-tip");

    // Hiding all tips is not the same as closing one: the tip returns with the setting, but not
    // once it was closed.
    settings.hideTips = true;
    EXPECT_FALSE(findWidget("tip"));
    settings.hideTips = false;
    click("closeTip");
    EXPECT_FALSE(findWidget("tip"));
    // A second container on the same file shows that the closing was stored and not just
    // remembered by the window.
    EXPECT_EQ(
        TipsContainer(homePath(".local/share/app.tarvelin.Nadrix/tips.ini"), settings).currentTip(TipGroup::general),
        std::nullopt);
}

TEST_F(SettingsTest, ATipHidesNoControlAndAClickElsewhereClosesIt) {
    QWidget &window = open(WindowID::settings);
    click("showMenuBarItem");
    const QWidget &tip = widget("tip");
    // Both rectangles are taken in the window's coordinates, as widgets with different parents
    // can't be compared otherwise.
    const auto area = [&](const QWidget &part) { return QRect(part.mapTo(&window, QPoint()), part.size()); };
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        // Only what the keyboard can reach counts as a control. The tip's own buttons are left
        // out, and so are widgets in windows of their own and scroll areas, which span the
        // controls that they hold.
        if (control->isVisible() && (control->focusPolicy() & Qt::TabFocus) && !tip.isAncestorOf(control) &&
            control->window() == &window && !qobject_cast<const QAbstractScrollArea *>(control)) {
            EXPECT_FALSE(area(*control).intersects(area(tip))) << qPrintable(control->objectName());
        }
    }
    QTest::mouseClick(&widget("tab.general"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([] { return !findWidget("tip"); }));
    EXPECT_EQ(
        TipsContainer(homePath(".local/share/app.tarvelin.Nadrix/tips.ini"), settings).currentTip(TipGroup::general),
        std::nullopt);
}

TEST_F(SettingsTest, AGroupShowsItsFirstEligibleTipAlsoOnADamagedStore) {
    TipsContainer tips(writeFile(homePath("tips.ini"), "[broken\n\x01 nonsense"), settings);
    EXPECT_EQ(logText().count("Failed to configure tips"), 1);

    tips.close(Tip::AddApplicationTip);
    EXPECT_EQ(tips.currentTip(TipGroup::handler), Tip::RemoveAllApplicationTip);
    // Which tip is eligible is not settled once: as soon as there are apps, DoubleClickTip takes
    // the place of the other, though nothing was closed in between.
    tips.hasApps = true;
    EXPECT_EQ(tips.currentTip(TipGroup::handler), Tip::DoubleClickTip);

    tips.onlyOneSelectedApp = true;
    settings.alwaysShowTheAppSelectionWindow = true;
    ASSERT_EQ(tips.currentTip(TipGroup::ruleEdit), Tip::AlwaysShowApplicationListTip);
    // Performing the tip does what it advises, which is to turn the setting off, and the group
    // moves on to its next tip.
    tips.performAction(Tip::AlwaysShowApplicationListTip);
    EXPECT_FALSE(settings.alwaysShowTheAppSelectionWindow());
    EXPECT_EQ(tips.currentTip(TipGroup::ruleEdit), Tip::LaunchConfigurationTip);
}

TEST_F(SettingsTest, LostHandlersAreOfferedEachTimeThePaneAppearsUntilFixed) {
    auto *web = addSchemeHandler(objects);
    web->enabled = true;
    addSchemeHandler(objects, "ssh")->enabled = true;
    auto *pages = objects.insert<NadrixFileGroupHandler>();
    pages->name = "Pages";
    pages->filenameExtensions = {"html", "md"};
    pages->enabled = true;
    // A browser that took plain http alone takes links all the same.
    Workspace::setDefaultApplication(nadrix.identifier(), Workspace::mimeTypeForScheme("https"));
    settings.currentVersion = Bundle::version();
    QWidget *window = openWindow(WindowID::settings);
    // What was taken, and not the scheme that the handler is stored under.
    EXPECT_THAT(visibleText(widget("fixIssues")), Includes("http:"));
    // "https:" does not contain "http:", so the check before this one can't be met by the wrong
    // scheme.
    EXPECT_THAT(visibleText(widget("fixIssues")), Not(Includes("https:")));
    EXPECT_THAT(visibleText(widget("fixIssues")), Includes("Pages"));
    // Over Settings, which the first one of a run had yet to be placed for.
    EXPECT_TRUE(
        waitUntil([&] { return window->frameGeometry().contains(widget("fixIssues").frameGeometry().center()); }));
    EXPECT_GT(widget("fixIssues").pos().x(), 0);
    inspect(widget("fixIssues"), "fix-issues");
    click("cancel");
    EXPECT_FALSE(checkIsDefault(*web));

    // Leaving the tab and coming back makes the pane appear anew, and the offer that was cancelled
    // with it.
    click("tab.about");
    click("tab.general");
    click("confirm");
    EXPECT_TRUE(checkIsDefault(*web));
    click("tab.about");
    click("tab.general");
    // Gives a dialog that is merely late the chance to show up before its absence is checked.
    processEvents();
    EXPECT_FALSE(findWidget("fixIssues"));
}

TEST_F(SettingsTest, EditsThatFailedToSaveStayPendingThroughTheChecksInTheBackground) {
    const NotificationServer server;
    auto *web = addSchemeHandler(objects);
    web->enabled = true;
    // So that the refresh has something to store.
    web->notifiedUserNotDefault = QDateTime::currentDateTimeUtc();
    for (const QString name : {"First", "Second"})
        addRule(web, {}, {addApp(web, chromium)})->name = name;
    addSchemeHandler(objects, "ssh")->enabled = true;
    // Saved while the database still takes writes, so that only the edits below are left pending.
    objects.save();
    const auto store = [this](const QString &sql) { return queryValue(container->store().database(), sql); };

    QWidget &window = open(WindowID::settings);
    click("tab.browsers");
    // From here on SQLite refuses every write on this connection, while reading goes on as before.
    store("PRAGMA query_only = 1");
    doubleClickRow("rules", 0);
    typeText("ruleName", "Renamed\n");
    EXPECT_THAT(answerAlert(), Includes("Failed to save the rule."));
    clickRow("rules", 1);
    pressKey(Qt::Key_Up, Qt::AltModifier);
    EXPECT_THAT(answerAlert(), Includes("Failed to save the order."));
    // The rows as they stand after both failures are the measure for the rest: the background
    // checks must leave them alone, and the save at the end must write them in this order.
    const QStringList order = rowTexts("rules");
    ASSERT_EQ(order.size(), 2);
    EXPECT_EQ(order.first(), "First");

    // Settings comes back to the front, and the watchdog tells of ssh.
    window.activateWindow();
    EXPECT_TRUE(waitUntil([] { return logText().contains("failed to reset notifiedUserNotDefault field"); }));
    // Each of the two checks tries a save of its own, which fails as well. Neither failure may
    // throw away the user's pending edits.
    settings.notificationsEnabled = true;
    EXPECT_TRUE(waitUntil([] { return logText().contains("failed to persist notification timestamp"); }));
    EXPECT_EQ(rowTexts("rules"), order);

    store("PRAGMA query_only = 0");
    objects.save();
    // The rule with the highest ruleOrder stands at the top of the list.
    EXPECT_EQ(
        store("SELECT group_concat(name) FROM (SELECT name FROM NadrixHandlerRule ORDER BY ruleOrder DESC)").toString(),
        order.join(','));
}

TEST_F(SettingsTest, TheScriptLogShowsEntriesWhole) {
    auto &log = ScriptExecutorLogger::shared();
    log.setEnabled(true);
    const QString entry = "Script:\nconsole.log('<b>')\nInput:\nhttps://example.com/" + QString(300, 'x');
    log.append(entry);
    log.append("Result: https://example.com/");
    open(WindowID::settings);
    // Entries alone do not enable the button, although the logger was switched on above. It takes
    // the switch in the pane.
    EXPECT_FALSE(widget("viewLogs").isEnabled());
    click("scriptLogs");
    click("viewLogs");

    inspect(widget("scriptLog"), "script-log");
    const auto *block = widget("scriptLog").findChild<QTextEdit *>();
    // The tag must come out as text and not as markup. The address of over 300 characters has to
    // wrap, so the block must grow for the entry to be seen whole.
    EXPECT_EQ(block->toPlainText(), entry);
    EXPECT_TRUE(waitUntil([&] { return block->height() >= block->document()->size().height(); }));
}

TEST_F(SettingsTest, TheLogIsExportedPrivatelyAndLeavesNoTemporaryFile) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The old entry lies 700 seconds back, which is outside the interval offered at first but
    // within the hour chosen later. The one from Qt has another subsystem and comes only with the
    // system logs.
    LogStore::shared().append({now.addSecs(-700), LogLevel::debug, Bundle::identifier(), "Old", "earlier"});
    LogStore::shared().append({now, LogLevel::debug, "qt", "qt.gui", "from Qt"});
    LogStore::shared().append({now, LogLevel::debug, Bundle::identifier(), "Test", "recent"});
    const auto saveAs = [](const QString &path) {
        click("exportToFile");
        pickFile(path);
    };
    QWidget &window = open(WindowID::settings);
    click("tab.about");
    inspect(window, "settings-about");

    click("exportLogs");
    inspect(widget("logExport"), "log-export");
    click("copyLogs");
    const QString copied = QApplication::clipboard()->text();
    EXPECT_THAT(copied, Includes(now.toString(Qt::ISODate) + " - [debug] - app.tarvelin.Nadrix - Test - recent\n"));
    EXPECT_FALSE(copied.contains("earlier") || copied.contains("from Qt"));

    click("exportLogs");
    choose("interval", "one hour");
    click("includeSystemLogs");
    // No file can be made in /proc, so this export fails. The dialog stays open for the second
    // attempt, and the temporary file must be gone in both cases.
    saveAs("/proc/nadrix.log");
    answerAlert();
    EXPECT_TRUE(QDir::temp().entryList({"*.log"}).isEmpty());
    saveAs(homePath("out.log"));
    EXPECT_THAT(readFile(homePath("out.log")), testing::AllOf(Includes("earlier"), Includes("from Qt")));
    // In Qt's permissions 0x70 stands for the group and 0x07 for others, so nobody but the owner
    // has access.
    EXPECT_EQ(QFileInfo(homePath("out.log")).permissions() & 0x77, 0);
    EXPECT_TRUE(QDir::temp().entryList({"*.log"}).isEmpty());
}

TEST_F(SettingsTest, OnlyATranslatedInterfaceOffersToReportIt) {
    EXPECT_EQ(interfaceLanguage(), "en");
    // The view takes its language as an argument, so a German one can be tried while the interface
    // stays English.
    AboutSettingsView german("de");
    showWindow(german);
    EXPECT_THAT(widget<QLabel>("reportTranslation").text(), Includes("?subject=Nadrix%20translation%20(de)"));
}

TEST_F(SettingsTest, AfterARestoreItShowsTheBackupsAndSaysWhatHappened) {
    auto &window = dynamic_cast<SettingsView &>(open(WindowID::settings));
    window.showRestoredBackup();
    EXPECT_TRUE(widget<QAbstractButton>("tab.backups").isChecked());
    // The alert does not block, or the call above would not have returned while it is still open.
    auto &alert = widget<QMessageBox>("alert");
    EXPECT_EQ(alert.text(), "The backup is restored.");
    inspect(alert, "restored-backup");
    click("ok", &alert);
}
