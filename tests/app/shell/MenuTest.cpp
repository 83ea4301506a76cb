/*
 * Drives the tray menu as a user would, by its items and keys, and checks what comes of it: links
 * routed, browsers launched, windows opened, alerts shown. The menu is built on the history and
 * settings of the shell's fixture, and the links it routes land in the fixture's list. The update
 * check, which is called directly, reads its feed from a local server.
 */
#include "app/routing/Handlers.h"
#include "app/shell/CheckForUpdates.h"
#include "platform/workspace/Workspace.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Screen.h"

#include <QClipboard>

class MenuTest : public ShellFixture {
protected:
    void openMenu() { menu.popup({100, 100}); }

    static QStringList titles(const QMenu &menu) {
        QStringList texts;
        for (const QAction *item : menu.actions()) {
            if (item->isVisible() && !item->isSeparator())
                texts.append(item->text());
        }
        return texts;
    }

    MenuBarExtraView menu{
        container->history(), settings, [this](const QList<URL> &urls) { routed += urls; },
        [this](const QString &scheme) { return isOpenableScheme(scheme, &container->viewContext()); }};
};

TEST_F(MenuTest, ListsTheFortyNewestLinksByDayAndOpensThem) {
    const QDateTime noon({2025, 3, 14}, {12, 0});
    const QString longLink = "https://a.test/?a&" + QString(83, 'x');
    // Of the numbers 0 to 44 the forty newest are 44 down to 5, so 0 to 4 drop out and 5 comes
    // last. Number 44 falls on the next day, which gives the list two headings.
    for (int number = 0; number < 45; ++number) {
        auto item = std::make_shared<NadrixHistoryItem>();
        item->url = url(number == 44   ? longLink
                        : number == 43 ? "https://xn--bcher-kva.de/43"
                                       : "https://a.test/" + QString::number(number));
        item->timestamp = noon.addDays(number == 44).addSecs(number);
        container->history().record({item});
    }
    Workspace::setDefaultApplication("chromium", "x-scheme-handler/https");
    openMenu();
    inspect(menu, "tray-menu");

    const QStringList recent = titles(*menu.findChild<QMenu *>());
    // The link has 18 + 83 = 101 characters, one more than are shown. Its & is doubled since a
    // single one marks a shortcut letter in a menu. The browser must still get the link whole.
    const QString shortened = longLink.left(100).replace('&', "&&") + "…";
    // Names as the address bar shows them.
    EXPECT_EQ(recent.mid(0, 5),
              (QStringList{"History…", "2025-03-15", shortened, "2025-03-14", "https://b\u00FCcher.de/43"}));
    EXPECT_EQ(recent.last(), "https://a.test/5");
    chooseMenuItem({"History", shortened});
    EXPECT_EQ(waitForLaunches(chromium).first().arguments, QStringList{longLink});

    // The menu must follow the setting without being opened again.
    settings.storeHistoryLogPeriod = StoreHistoryPeriod::never;
    EXPECT_FALSE(titles(menu).contains("History"));
}

TEST_F(MenuTest, ItsHistoryStaysOneColumnWithinTheScreen) {
    const QDateTime noon({2025, 3, 14}, {12, 0});
    // Forty links over twelve days make more than fifty rows with the headings. A QMenu that is
    // too tall for the screen breaks into columns unless it is made to scroll.
    for (int number = 0; number < 40; ++number) {
        auto item = std::make_shared<NadrixHistoryItem>();
        item->url = url(QString("https://news.example.org/%1/a-long-story-of-a-link-that-goes-on?id=%2")
                            .arg(QString(40, 'x'))
                            .arg(number));
        item->timestamp = noon.addDays(number % 12).addSecs(number);
        container->history().record({item});
    }
    openMenu();
    chooseMenuItem({"History"});
    QMenu *recent = menu.findChild<QMenu *>();
    ASSERT_TRUE(waitUntil([&] { return recent->isVisible(); }));
    EXPECT_TRUE(recent->screen()->availableGeometry().contains(recent->geometry()));
    QSet<int> columns;
    for (QAction *item : recent->actions())
        columns.insert(recent->actionGeometry(item).left());
    EXPECT_EQ(columns.size(), 1);
    inspect(*recent, "tray-history");
}

TEST_F(MenuTest, RoutesTheLinksOfTheClipboardOrSaysThatThereAreNone) {
    // A scheme that only the catalogue knows makes no link of a word.
    QApplication::clipboard()->setText("only words, Message:see the notes and Zap:thing");
    openMenu();
    chooseMenuItem({"Open from clipboard"});
    EXPECT_EQ(answerAlert(), "No URLs found in clipboard");

    // One that Nadrix has a handler for does.
    addSchemeHandler(container->viewContext(), "zap");
    QApplication::clipboard()->setText("https://a.test/ and ssh://b.test, Message:see Zap:thing");
    openMenu();
    chooseMenuItem({"Open from clipboard"});
    EXPECT_EQ(routed, (QList{url("https://a.test/"), url("ssh://b.test"), url("Zap:thing")}));
}

TEST_F(MenuTest, ItsItemsAnswerTheirKeysWhileItIsOpen) {
    const std::tuple<QStringList, Qt::Key, WindowID> cases[] = {
        {{}, Qt::Key_R, WindowID::releaseNotes},
        {{}, Qt::Key_S, WindowID::settings},
        {{"History"}, Qt::Key_H, WindowID::history},
    };
    for (const auto &[path, key, window] : cases) {
        SCOPED_TRACE(rawValue(window).toStdString());
        openMenu();
        chooseMenuItem(path);
        QWidget *shown = nullptr;
        // The size of the path, 0 or 1, is compared with whether the popup in front is another
        // than the menu itself. An empty path thus waits for the menu, and History for its
        // submenu, so that the key reaches the right one.
        ASSERT_TRUE(
            waitUntil([&] { return (shown = QApplication::activePopupWidget()) && path.size() == (shown != &menu); }));
        QTest::keyClick(shown, key, Qt::ControlModifier);
        EXPECT_FALSE(menu.isVisible());
        EXPECT_TRUE(waitUntil([&] { return findWidget(rawValue(window)); }));
    }
}

TEST_F(MenuTest, WithoutATrayItSaysHowToReachSettings) {
    // The icon is only constructed and nothing is chosen from it, so its two callbacks can stay
    // empty.
    const MenuBarItem icon(container->history(), settings, {}, {});
    EXPECT_THAT(logText(), Includes("no tray for the icon; open Nadrix again to reach Settings"));
}

TEST_F(MenuTest, OpensThePicker) {
    openMenu();
    chooseMenuItem({"Plindor…"});
    EXPECT_TRUE(waitForActiveWindow("Plindor"));
}

TEST_F(MenuTest, TheUpdateCheckOffersTheNewestReleaseOfItsChannels) {
    Workspace::setDefaultApplication("chromium", "x-scheme-handler/https");
    LoopbackServer server;
    const Updater updater(server.url("/feed").absoluteString(), {"beta"});
    // The build number of the first release is not above the running one. The second is newer, but
    // its page is a file, which must never be offered for opening. The third is not JSON at all.
    const std::tuple<const char *, const char *, bool> cases[] = {
        {R"([{"version":"4.4.0","build":440,"page":"https://a.test/"}])", "up to date", false},
        {R"([{"version":"9","build":900,"page":"file:///bin/sh"}])", "no web address", true},
        {"<html>", "Failed to check for updates.", true},
    };
    for (const auto &[feed, expected, warns] : cases) {
        server.serve("/feed", feed);
        checkForUpdates(nullptr, updater);
        // This must be read before the alert is answered, which closes it.
        EXPECT_EQ(alertWarns(), warns) << expected;
        EXPECT_THAT(answerAlert(), Includes(expected));
    }
    // Nothing is expected to listen on this port, so here the connection fails and not the reading
    // of the feed.
    checkForUpdates(nullptr, Updater("http://127.0.0.1:1/", {}));
    EXPECT_THAT(answerAlert(), Includes("Failed to check for updates."));

    // The updater follows beta alone, so build 500 of nightly is passed over although it is the
    // highest. Of the rest 460 beats 450. A release without a channel counts for everyone, as the
    // cases above show.
    server.serve("/feed", R"([{"version":"4.6","build":460,"page":"https://a.test/beta","channel":"beta"},
                              {"version":"5.0","build":500,"page":"https://a.test/night","channel":"nightly"},
                              {"version":"4.5","build":450,"page":"https://a.test/stable"}])");
    checkForUpdates(nullptr, updater);
    EXPECT_THAT(answerAlert("confirm"), Includes("Nadrix 4.6 is available"));
    EXPECT_EQ(waitForLaunches(chromium).first().arguments, QStringList{"https://a.test/beta"});
}
