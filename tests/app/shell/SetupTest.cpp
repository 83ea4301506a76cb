/*
 * Walks through the setup pages up to the end, once with Nadrix made the default and once with
 * another browser left in place, and checks the desktop's own settings as well as the words on the
 * pages. It also checks the order of the browsers found and compares the release notes with the
 * changelog.
 */
#include "platform/workspace/Workspace.h"
#include "tests/app/shell/ShellFixture.h"

using SetupTest = ShellFixture;

TEST_F(SetupTest, MakesNadrixTheDefaultListsTheBrowsersAndOpensSettings) {
    QWidget &window = open(WindowID::tutorial);
    inspect(window, "setup-1");
    // This desktop has no tray, so the footnote does not send the user looking for an icon there.
    EXPECT_THAT(visibleText(window), Includes("start Nadrix again to open its settings"));
    // Return must press the page's main button, so that setup can be gone through by keyboard.
    pressKey(Qt::Key_Return);
    inspect(window, "setup-2-ask");
    click("makeDefault");

    QStringList browsers;
    for (const QWidget *row : widget("foundBrowsers").findChildren<QWidget *>())
        browsers.append(row->accessibleName());
    // A superset, because the machine may have more browsers, and the children include widgets
    // without a name.
    EXPECT_THAT(browsers, testing::IsSupersetOf({"Chromium", "Firefox ESR"}));
    EXPECT_EQ(run({"xdg-settings", "get", "default-web-browser"}).standardOutput, "app.tarvelin.Nadrix.desktop\n");
    inspect(window, "setup-2-done");

    click("continue");
    inspect(window, "setup-3");
    EXPECT_THAT(visibleText(window), Includes("We just configured Nadrix to handle web links"));
    click("continue");
    EXPECT_TRUE(findWidget("settings"));
    EXPECT_FALSE(findWidget("tutorial"));
}

TEST_F(SetupTest, WhenAnotherBrowserStaysTheDefaultTheLastPageSaysSoAndSettingsStayClosedWhenTheUserSaysSo) {
    for (const QString scheme : {"http", "https"})
        Workspace::setDefaultApplication(firefox.identifier(), Workspace::mimeTypeForScheme(scheme));
    QWidget &window = open(WindowID::tutorial);
    click("continue");
    click("continue");
    inspect(window, "setup-3-not-default");
    EXPECT_THAT(visibleText(window), Includes("Nadrix is not the default browser yet"));
    EXPECT_THAT(visibleText(window), testing::Not(Includes("Congratulations")));
    // The option is on at first, as the test above shows by ending in Settings. This click turns
    // it off, so the last page closes without opening anything.
    click("openSettings");
    click("continue");
    EXPECT_FALSE(hasVisibleWindows());
}

TEST_F(SetupTest, TheBrowserThatWasTheDefaultComesFirst) {
    // As the desktop's own tools set it: a default alone, which does not order the list of applications.
    ASSERT_EQ(run({"xdg-settings", "set", "default-web-browser", firefox.identifier() + ".desktop"}).exitCode, 0);
    open(WindowID::tutorial);
    pressKey(Qt::Key_Return);
    click("makeDefault");
    QStringList browsers;
    for (const QWidget *row : widget("foundBrowsers").findChildren<QWidget *>()) {
        // Children without a name are skipped here, since the first entry counts. Nadrix is the
        // default by now, so the order must come from the default that it replaced.
        if (!row->accessibleName().isEmpty())
            browsers.append(row->accessibleName());
    }
    EXPECT_THAT(browsers, testing::IsSupersetOf({"Chromium", "Firefox ESR"}));
    EXPECT_EQ(browsers.value(0), "Firefox ESR");
}

TEST_F(SetupTest, TheReleaseNotesTellOfThisVersionAndCloseOnEscape) {
    QWidget &window = open(WindowID::releaseNotes);
    EXPECT_THAT(visibleText(window), Includes("Nadrix " + Bundle::version()));
    // Each version that the notes tell of on the day of its heading in the changelog.
    const QString changelog = QString(readFile(sourcePath("CHANGELOG.md")));
    // A heading such as "## 4.5 (2025-03-14)" gives the version 4.5 and its day. The notes must
    // then have a line "Nadrix 4.5", followed by one with 14 and the month's name.
    for (const auto &heading : QRegularExpression(R"(\n## ([\d.]+) \((\d+-\d+-\d+)\))").globalMatch(changelog)) {
        const QDate day = QDate::fromString(heading.captured(2), Qt::ISODate);
        const QString text = visibleText(window);
        // The line break keeps 4.5 from being found in 4.5.1.
        const qsizetype at = text.indexOf("Nadrix " + heading.captured(1) + '\n');
        ASSERT_GE(at, 0) << qPrintable(heading.captured(1));
        const QString shown = text.mid(at).section('\n', 1, 1);
        EXPECT_THAT(shown, Includes(QString::number(day.day()))) << qPrintable(heading.captured(0));
        EXPECT_THAT(shown, Includes(QLocale().monthName(day.month()))) << qPrintable(heading.captured(0));
    }
    inspect(window, "release-notes");
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(hasVisibleWindows());
}
