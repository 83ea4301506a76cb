/*
 * Drives a real history window over an in-memory store and reads back what its rows, inspector and
 * menus show. Links are recorded through the fixture on a clock of its own, the window is opened
 * on the same store, and whatever the store takes in afterwards has to reach the list without a
 * reload, so checks after an arrival wait with waitUntil. Row numbers count the day headings too:
 * row 0 of a filled list is a heading and row 1 the newest link.
 */
#include "app/history/HistoryView.h"

#include "app/routing/History.h"
#include "core/model/PersistentContainer.h"
#include "platform/bundle/Bundle.h"
#include "platform/text/Localized.h"
#include "platform/workspace/Workspace.h"
#include "tests/support/Widgets.h"

#include <QClipboard>
#include <QTextEdit>

using testing::ElementsAre;

// Holds the store, the settings and the clock that a test shares with its window. Tests record
// first and then call open(), or record after it to see the change arrive.
class HistoryViewTest : public testing::Test {
protected:
    HistoryViewTest() { installTranslations(Bundle::contentsPath("Resources/translations")); }
    // The window refers to the history and the settings, so it has to go before the members are
    // destroyed, which happens after this body. The QPointer is null if no window was opened or it
    // is already gone, and deleting null does nothing.
    ~HistoryViewTest() override { delete window; }

    /// Each a minute after the one before.
    HistoryItemPtr record(const QString &linkOrPath) {
        // A leading slash marks a file path, which becomes a file URL; anything else is taken as a
        // link.
        const OpenContextPtr request =
            OpenContext::make({linkOrPath.startsWith('/') ? URL::fromFilePath(linkOrPath) : url(linkOrPath)});
        // Moving the clock first gives each item its own time, so the order of the list never
        // hangs on a tie.
        now = now.addSecs(60);
        History::record(history, *request, StoreHistoryPeriod::forever, now);
        // This is the item just recorded as long as the clock moves forward. After setting the
        // clock back, look the item up by its link instead.
        return history.newest(1).first();
    }

    void open() { showWindow(*(window = new HistoryView(history, settings))); }

    /// The list reads older pages as it is scrolled, so the end moves until the oldest link shows.
    static bool scrollsToTheOldest(const QString &oldest = "https://a.test/0") {
        // Each poll scrolls again, because reading a page puts new rows below the place that was
        // the bottom a moment ago.
        return waitUntil([&] {
            widget<QAbstractItemView>("historyItems").scrollToBottom();
            return rowTexts("historyItems").last() == oldest;
        });
    }

    /// Scrolled as far as the list reads.
    QAbstractItemView &openAtTheOldestOf(int count) {
        // Number 0 is recorded first and so is the oldest, the link that scrollsToTheOldest waits
        // for by default.
        for (int number = 0; number < count; ++number)
            record("https://a.test/" + QString::number(number));
        open();
        auto &list = widget<QAbstractItemView>("historyItems");
        // An ASSERT would return without a value, which a function with a result does not allow,
        // so a failure here is noted and the test goes on.
        EXPECT_TRUE(scrollsToTheOldest());
        return list;
    }

    // Takes both web links and text files, so that one app can count the launches of either kind.
    const RecordingApp viewer{"viewer", {.mimeTypes = {"x-scheme-handler/https", "text/plain"}}};
    // Its name differs from its identifier, so a test can tell which of the two is shown.
    const RecordingApp chat{"org.example.Chat", {.name = "Team Chat", .mimeTypes = {}, .extraLines = {}}};
    const std::unique_ptr<PersistentContainer> container = PersistentContainer::inMemory();
    // Refers into the container, so it has to be declared after it.
    HistoryStore &history = container->history();
    ConfigurationManager &settings = ConfigurationManager::shared();
    // Three minutes before midnight: the first two records fall at 23:58 and 23:59 on the 14th,
    // the third at 00:00 on the 15th. Row numbers in the tests rest on this.
    QDateTime now{{2025, 3, 14}, {23, 57}};
    QPointer<HistoryView> window;
};

// The wildcards of globs and of SQL, and the backslash, have to match only themselves. "/axbyc" is
// there to be found wrongly if one of them worked as a wildcard.
TEST_F(HistoryViewTest, SearchIgnoresCaseAndAccentsAndHasNoWildcards) {
    const QStringList texts{"/Été/Résumé.txt", "/a*b?c", "/a%b_c", "/a\\b", "/axbyc", "https://Docs.test/guide"};
    for (const QString &text : texts)
        record(text);
    // Words have to occur in the order typed, so "resume ete" finds nothing while "ETE résume"
    // does. A run of spaces counts as one gap, and a search of white space alone finds everything.
    const std::pair<QString, QStringList> cases[] = {
        {"ETE résume", {texts[0]}}, {"resume ete", {}},  {"dócs  GUI", {texts[5]}},
        {"a*b", {texts[1]}},        {"b?c", {texts[1]}}, {"a%b", {texts[2]}},
        {"b_c", {texts[2]}},        {"\\", {texts[3]}},  {" \t", texts},
    };
    for (const auto &[search, expected] : cases) {
        QStringList found;
        // The search gives the newest first; prepending turns that into the order of recording,
        // which the expected lists use.
        for (const HistoryRow &row : history.search(search, 10))
            found.prepend(row.urlRepresentation);
        EXPECT_EQ(found, expected) << qPrintable(search);
    }
}

TEST_F(HistoryViewTest, ListsByDayFollowsNewLinksAndExplainsTheSelection) {
    const auto cancelled = record("https://news.example.org/2025/03/14/the-long-story-of-a-link?utm_source=letter");
    // Changing the returned item is not enough by itself: the changes are handed to the store
    // together by the update below, before the window opens.
    cancelled->launchKind = "cancelled";
    record(writeFile(homePath("Documents/notes.txt"), "words"));
    const auto routed =
        record("https://docs.example.org/guide/getting-started?ref=chat&section=installing#first-steps");
    routed->originalUrlRepresentation = "https://bit.ly/3xYz";
    routed->launchKind = "auto";
    routed->targetAppName = "Chromium — Work";
    routed->targetAppBundleId = "chromium";
    routed->ruleName = "Work sites";
    routed->sourceApp = chat.desktopFile();
    routed->commandPressed = true;
    routed->shiftPressed = true;
    routed->isHandoff = true;
    routed->browserExtensionType = "contextmenu";
    history.update({cancelled, routed});
    open();
    // The third link was recorded at 00:00, so it stands alone under the 15th, above the two of
    // the 14th.
    EXPECT_THAT(rowTexts("historyItems"),
                ElementsAre("2025-03-15", Includes("docs"), "2025-03-14", "~/Documents/notes.txt", Includes("news")));

    click("details");
    EXPECT_THAT(visibleText(*window), Includes("No selection"));
    clickRow("historyItems", 1);
    // Arrives above the selected link and pushes it from row 1 to row 2. The inspector must still
    // tell of the selected link, not of the one now in its row.
    record("https://later.test/");
    ASSERT_TRUE(waitUntil([] { return rowTexts("historyItems").size() == 6; }));
    EXPECT_THAT(visibleText(*window), Includes("the rule matched a single app"));
    QStringList values;
    // The values stand in text edits of their own, so they are read from each as plain text.
    for (const QTextEdit *block : widget("inspector").findChildren<QTextEdit *>())
        values.append(block->toPlainText());
    EXPECT_THAT(values, testing::IsSupersetOf(
                            {"https://bit.ly/3xYz", "Shift + Super", "Handoff, Browser extension: Context menu"}));
    EXPECT_EQ(widget<QLabel>("sourceApp").text(), "Team Chat") << "the sender by its name, not its file";
    inspect(*window, "history");

    // After the arrival the rows are: heading, later, docs, heading, notes, news. Row 5 is thus
    // the cancelled link.
    clickRow("historyItems", 5);
    EXPECT_THAT(visibleText(*window),
                testing::AllOf(Includes("Not launched"), Includes("No conditions were captured")));
    // Extends from row 5 up to row 1. That spans five rows, but one is the heading of the 14th,
    // which does not count as an item.
    clickRow("historyItems", 1, Qt::ShiftModifier);
    EXPECT_THAT(visibleText(*window), Includes("4 items selected."));

    // Turning history off takes the list out of the open window at once, which is why nothing
    // waits here.
    settings.storeHistoryLogPeriod = StoreHistoryPeriod::never;
    EXPECT_FALSE(findWidget("historyItems"));
}

TEST_F(HistoryViewTest, AFailedLaunchSaysSoAndWhatWasSentStandsFirst) {
    // At noon all three items fall on one day, so there is a single heading and item n stands in
    // row n + 1.
    now.setTime({12, 0});
    const auto unhandled = record("/home/me/example.com");
    unhandled->launchFailure = "could not find handler for file:///home/me/example.com";
    const auto failed = record("https://print.example.org/queue");
    failed->launchKind = "auto";
    failed->targetAppName = "Print script";
    failed->launchFailure = "lpr: no route to the printer";
    const auto cleaned = record("https://shop.example.org/item?utm_source=mail&id=7");
    cleaned->launchKind = "auto";
    cleaned->targetAppName = "Firefox";
    cleaned->sentUrlRepresentation = "https://shop.example.org/item?id=7";
    history.update({unhandled, failed, cleaned});
    open();
    click("details");

    // Numbered from the newest: 0 is the cleaned link, 1 the failed launch, 2 the file that found
    // no handler.
    const std::pair<int, QStringList> cases[] = {
        {0, {"https://shop.example.org/item?id=7", "https://shop.example.org/item?utm_source=mail&id=7"}},
        {1, {"Print script", "The launch failed, so Print script did not receive it.", "no route to the printer"}},
        {2, {"Not opened", "Nothing was opened.", "could not find handler"}},
    };
    for (const auto &[row, texts] : cases) {
        clickRow("historyItems", row + 1);
        QString shown = visibleText(widget("inspector"));
        // Adds the contents of the text edits to the visible text, so a case need not know which
        // widget shows its words.
        for (const QTextEdit *block : widget("inspector").findChildren<QTextEdit *>())
            shown += '\n' + block->toPlainText();
        for (const QString &text : texts)
            EXPECT_THAT(shown, Includes(text)) << row;
        // The failed launch has the kind "auto" as well, so the failure has to win over the kind
        // in what is shown.
        if (row > 0) {
            EXPECT_THAT(shown, testing::Not(Includes("Opened automatically"))) << row;
        }
        if (row == 1)
            inspect(*window, "history-failed");
    }
}

// Runs one selection through opening, copying and deleting. The rows are: heading, kept.txt,
// heading, moved.txt, the link.
TEST_F(HistoryViewTest, SelectedItemsAreOpenedCopiedAndDeleted) {
    Workspace::setDefaultApplication("viewer", "x-scheme-handler/https");
    const QString kept = writeFile(homePath("kept.txt"), "words");
    // The escape is one that tidying the URL could turn into "~"; the copied text has to keep it
    // as recorded.
    record("https://a.test/%7e");
    record(writeFile(homePath("moved.txt"), "words"));
    // The file exists while it is recorded and is gone when it is reopened, which makes one of the
    // three items fail.
    QFile::remove(homePath("moved.txt"));
    record(kept);
    AlertRecorder alerts;
    open();
    widget("historyItems").setFocus();
    pressKey(Qt::Key_A, Qt::ControlModifier);

    pressKey(Qt::Key_Return);
    // The missing file must not stop the other two: two launches and a single alert.
    EXPECT_EQ(waitForLaunches(viewer, 2).size(), 2);
    EXPECT_THAT(alerts.texts(), ElementsAre(Includes("Can't reopen moved.txt")));

    // The menu is opened on one row of the selection and acts on all of it. Files are copied as
    // paths and links as they are, newest first.
    openRowMenu("historyItems", 1);
    chooseMenuItem({"Copy to clipboard"});
    EXPECT_EQ(QApplication::clipboard()->text(), kept + '\n' + homePath("moved.txt") + "\nhttps://a.test/%7e");

    typeText("search", ".txt");
    openRowMenu("historyItems", 1);
    // Deletes both .txt items, as the last list shows: with kept.txt gone, the heading of the 15th
    // is gone too.
    chooseMenuItem({"Delete"});
    typeText("search", "nowhere");
    EXPECT_THAT(rowTexts("historyItems"), testing::IsEmpty());
    EXPECT_EQ(widget<ItemList>("historyItems").emptyText(), "No links match “nowhere”.");
    inspect(*widget("historyItems").window(), "history-no-match");
    typeText("search", "");
    EXPECT_THAT(rowTexts("historyItems"), ElementsAre("2025-03-14", "https://a.test/%7e"));
    EXPECT_EQ(widget<ItemList>("historyItems").emptyText(), "");
}

TEST_F(HistoryViewTest, OlderItemsAreReadOnlyWhenTheListIsScrolledToThem) {
    // The first two links fall on the 14th and the others on the 15th, so the newest page lies
    // within one day and needs one heading, the extra row counted below.
    for (int number = 0; number < 3 * HistoryList::pageSize; ++number)
        record("https://a.test/" + QString::number(number));
    open();
    EXPECT_EQ(rowTexts("historyItems").size(), HistoryList::pageSize + 1);
    EXPECT_TRUE(scrollsToTheOldest());
}

// Applies the changes one after another to the same open list, and after each compares its rows
// with rows built afresh from the store. Order matters, since each change starts from what the
// earlier ones left.
TEST_F(HistoryViewTest, EachChangeOfTheStoreShowsInTheLoadedRowsAsAFreshReadingWould) {
    // Over several days, so that changes meet their headings in the middle of the list.
    for (int number = 0; number < 250; ++number) {
        // Adds a day before links 59, 119, 179 and 239. With the midnight after link 1, that makes
        // six days, from the 14th to the 19th.
        if (number % 60 == 59)
            now = now.addDays(1);
        record("https://a.test/" + QString::number(number));
    }
    open();
    auto &list = widget<QAbstractItemView>("historyItems");
    // All rows have to be loaded first, because the comparison runs over the whole store and not
    // just the first page.
    ASSERT_TRUE(scrollsToTheOldest());
    const auto shown = [&] {
        QStringList texts;
        for (int row = 0; row < list.model()->rowCount(); ++row)
            texts.append(list.model()->index(row, 0).data(Qt::AccessibleTextRole).toString());
        return texts;
    };
    // Builds the expected rows with the text now in the search field, so the same comparison holds
    // while a search is on.
    const auto stored = [&] {
        QStringList texts;
        std::optional<QString> day;
        for (const HistoryRow &row : history.search(widget<QLineEdit>("search").text(), 1000)) {
            // The exchange stores the new day and gives back the one before. That is empty for the
            // first row, so the list starts with a heading.
            if (std::exchange(day, row.day) != row.day)
                texts.append(row.day);
            const QString time = NadrixHistoryItem::timestampTime(row.timestamp);
            // Without an app name the join ends in a space, which trimming removes.
            texts.append(QStringList{row.urlRepresentation, time, row.targetAppName}.join(' ').trimmed());
        }
        return texts;
    };
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"a new link", [&] { record("https://new.test/"); }},
        {"a new day",
         [&] {
             now = now.addDays(1);
             record("https://next.test/");
         }},
        {"a link again", [&] { record("https://a.test/7"); }},
        {"an update",
         [&] {
             const HistoryItemPtr item = history.newest(300).value(100);
             item->launchKind = "auto";
             item->targetAppName = "Work Browser";
             history.update({item});
         }},
        {"a day in the middle",
         [&] {
             QList<HistoryItemPtr> day = history.newest(300);
             const QDate date = day.value(150)->timestamp().date();
             // Keeps only the items of that one date, so a heading and everything under it goes in
             // one removal.
             day.removeIf([&](const HistoryItemPtr &item) { return item->timestamp().date() != date; });
             history.remove(day);
         }},
        {"the first of a day",
         [&] {
             const QList<HistoryItemPtr> items = history.newest(300);
             // Going from the newest down, the first item whose date differs from its
             // predecessor's stands right under a heading. The heading has to stay and take the
             // next item of that day.
             for (qsizetype index = 1; index < items.size(); ++index) {
                 if (items[index]->timestamp().date() != items[index - 1]->timestamp().date())
                     return history.remove({items[index]});
             }
         }},
        {"a removal",
         [&] {
             // Two items that are not neighbours, with the lower one named first, so the removal
             // cannot count on adjacent rows or on their order.
             history.remove({history.newest(300).value(50), history.newest(300).value(0)});
         }},
        {"an expiry", [&] { history.expire(now.addDays(-2)); }},
        {"the period", [&] { history.removeOlderThan(now.addSecs(-30 * 60)); }},
        {"a search", [&] { typeText("search", "a.test/24"); }},
        {"links while searching",
         [&] {
             // Only the second link matches the search typed before; the first has to stay out of
             // the list.
             record("https://b.test/");
             record("https://a.test/24x");
         }},
        {"everything", [&] { history.removeAll(); }},
    };
    for (const auto &[change, make] : changes) {
        make();
        EXPECT_TRUE(waitUntil([&] { return shown() == stored(); })) << change;
    }
}

TEST_F(HistoryViewTest, TheKeyboardGoesFromTheSearchThroughTheListToTheInspector) {
    record("https://a.test/");
    settings.historyShowInspector = true;
    open();
    QStringList path;
    // The key is pressed after each name is noted, so the first entry is where the focus starts.
    // Five stops and a sixth entry show that the focus comes round to the search again.
    for (int step = 0; step < 6; ++step, pressKey(Qt::Key_Tab))
        path.append(QApplication::focusWidget()->objectName());
    EXPECT_THAT(path, ElementsAre("search", "details", "historyItems", "openAgain", "copyURL", "search"));
}

TEST_F(HistoryViewTest, ScrollingShowsTheRowsThatTheListHolds) {
    for (int number = 0; number < 80; ++number)
        record("https://a.test/" + QString::number(number));
    open();
    EXPECT_THAT(scrollsLeavingOldPixels(widget<QAbstractItemView>("historyItems"), "history"), testing::IsEmpty());
}

TEST_F(HistoryViewTest, ArrivingLinksLeaveTheRowsInViewWhereTheyAre) {
    QAbstractItemView &list = openAtTheOldestOf(250);
    const auto inView = [&] {
        QStringList texts;
        // Probes one point for each row height down the viewport, so the result depends on the
        // scroll position as well as on the rows.
        for (int y = 0; y < list.viewport()->height(); y += list.sizeHintForRow(0))
            texts.append(list.indexAt({20, y}).data().toString());
        return texts;
    };
    const QStringList read = inView();
    for (int number = 0; number < 220; ++number)
        record("https://new.test/" + QString::number(number));
    // The arrivals are still on the same day as the newest links before them, so the last one
    // stands in row 1, under the heading.
    ASSERT_TRUE(waitUntil([] { return rowTexts("historyItems").value(1) == "https://new.test/219"; }));
    EXPECT_EQ(inView(), read);
    // Compares the pixels on screen with those of a full repaint. They differ if rows were moved
    // in the model but the picture was left stale.
    const QImage shown = screenPixels(*list.viewport());
    list.viewport()->repaint();
    EXPECT_TRUE(screenPixels(*list.viewport()) == shown);

    list.scrollToTop();
    for (int number = 0; number < 3; ++number)
        record("https://top.test/" + QString::number(number));
    EXPECT_TRUE(waitUntil([&] {
        // One and a half row heights down is the middle of the second row, the one under the
        // heading.
        return list.indexAt({20, list.sizeHintForRow(0) * 3 / 2}).data() == "https://top.test/2";
    })) << "at the top, the newest show";
}

TEST_F(HistoryViewTest, ReadBelowItsTopTheListTakesInOnlySoManyArrivingLinks) {
    QAbstractItemView &list = openAtTheOldestOf(250);
    const QString read = list.indexAt({20, 5}).data().toString();
    // Well over the limit, so that a list that took in everything would fail the check on the
    // number taken.
    const int arriving = HistoryList::mostArrivingBelowTop + 500;
    for (int number = 0; number < arriving; ++number)
        record("https://new.test/" + QString::number(number));
    // Changes are taken in order, so once the oldest shows its update, every arrival has been seen.
    const HistoryItemPtr oldest = history.newest(arriving + 250).last();
    // Serves as a marker: the oldest row is loaded and at the end, so its new text can be waited
    // for there.
    oldest->targetAppName = "Work Browser";
    history.update({oldest});
    ASSERT_TRUE(waitUntil([&] {
        const QModelIndex last = list.model()->index(list.model()->rowCount() - 1, 0);
        return last.data(Qt::AccessibleTextRole).toString().contains("Work Browser");
    }));
    // The arrivals that it took in are the oldest of them, with none left out in between.
    const QStringList held = rowTexts("historyItems").filter("https://");
    // The 250 links from before are all loaded, so whatever is held beyond them has arrived since.
    const qsizetype taken = held.size() - 250;
    EXPECT_LE(taken, HistoryList::mostArrivingBelowTop);
    // Arrivals count from 0, so with n of them taken the topmost is number n - 1. With none taken,
    // the newest of the first 250 is still on top.
    EXPECT_EQ(held.first(), taken ? "https://new.test/" + QString::number(taken - 1) : "https://a.test/249");
    EXPECT_EQ(list.indexAt({20, 5}).data().toString(), read);

    list.scrollToTop();
    EXPECT_TRUE(waitUntil([&] {
        return rowTexts("historyItems").value(1) == "https://new.test/" + QString::number(arriving - 1);
    })) << "back at the top, the newest are read";
}

TEST_F(HistoryViewTest, AnOpenWindowHoldsWhatItShowsNotWhatArrived) {
    for (int number = 0; number < 50; ++number)
        record("https://a.test/" + QString::number(number));
    open();
    // In several bursts, each read as a change of a few rows.
    for (int burst = 0; burst < 6; ++burst) {
        for (int number = 0; number < 60; ++number)
            record("https://new.test/" + QString::number(burst * 60 + number));
        // Waiting after each burst keeps the next one from being read together with it.
        ASSERT_TRUE(waitUntil([&] {
            return rowTexts("historyItems").value(1) == "https://new.test/" + QString::number(burst * 60 + 59);
        }));
    }
    EXPECT_EQ(rowTexts("historyItems").size(), HistoryList::pageSize + 1);
    // The newest of the 360 arrivals is 359, and a page of 100 links ending at 260 starts there.
    EXPECT_EQ(rowTexts("historyItems").last(), "https://new.test/260");
    EXPECT_TRUE(scrollsToTheOldest()) << "older ones come back as the list is scrolled to them";
}

TEST_F(HistoryViewTest, DaysOutOfTimeOrderKeepTheirHeadings) {
    // The day is that of the zone where the link arrived, and the zone can change between two links.
    const QByteArray zone = qgetenv("TZ");
    const auto at = [&](const char *where, QTime time, const QString &link) {
        qputenv("TZ", where);
        // Takes off the minute that record() adds, so the link arrives at exactly the given time
        // in UTC.
        now = QDateTime(QDate(2025, 3, 14), time, Qt::UTC).addSecs(-60);
        return record(link);
    };
    at("UTC", {23, 50}, "https://older.test/");
    at("UTC", {23, 58}, "https://newer.test/");
    open();
    EXPECT_THAT(rowTexts("historyItems"), ElementsAre("2025-03-14", "https://newer.test/", "https://older.test/"));
    // POSIX zones count westward, so "-2" is two hours ahead of UTC. There 23:55 is 01:55 on the
    // 15th, yet in time the link falls between 23:50 and 23:58.
    at("<+02>-2", {23, 55}, "https://between.test/");
    EXPECT_TRUE(waitUntil([] {
        return rowTexts("historyItems") == QStringList{"2025-03-14", "https://newer.test/",
                                                       "2025-03-15", "https://between.test/",
                                                       "2025-03-14", "https://older.test/"};
    })) << "a day between two items of another";
    // The item is picked by its link, because it was recorded last but is not the latest in time.
    QList<HistoryItemPtr> between = history.newest(3);
    between.removeIf([](const HistoryItemPtr &item) { return item->urlRepresentation() != "https://between.test/"; });
    history.remove(between);
    EXPECT_TRUE(waitUntil([] {
        return rowTexts("historyItems") == QStringList{"2025-03-14", "https://newer.test/", "https://older.test/"};
    })) << "and the two parts of that day join again";
    // Later tests in this process would otherwise run in the changed zone. The checks above are
    // all EXPECTs, so a failed one still gets here.
    zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
}
