/*
 * Checks what the history stores for an opened request and when old entries are deleted.
 * History::record writes one item per distinct link, and History::backfill later adds the rule and
 * the application to the item of one split part. Expiry and widget reloads finish later, so the
 * tests wait for them before they count.
 */
#include "app/routing/History.h"
#include "app/routing/RoutingSetup.h"
#include "platform/timeline/WidgetCenter.h"
#include "tests/app/routing/RoutingFixture.h"

using HistoryRecords = RoutingFixture;
using enum StoreHistoryPeriod;

TEST_F(HistoryRecords, AnItemTellsTheWholeStoryAndTheWidgetHearsOfIt) {
    int reloads = 0;
    WidgetCenter::onReload(WidgetCenter::historyWidget, handler, [&] { ++reloads; });
    WidgetCenter::onReload(WidgetCenter::browserWidget, handler, [] { FAIL(); });
    HistoryStore &history = container->history();
    const QString file = writeFile(homePath("a.txt"), "");
    // The repeated link yields one item, so the three links make two.
    const auto links = request({"file://" + file, "https://a.org/", "https://a.org/"});
    links->originalUrls.insert(url("https://a.org/"), url("https://bit.ly/a"));
    links->keyModifiers.option = true;
    links->sourceApp.path = "/opt/chat";
    History::record(history, *links, month);

    auto *rule = addRule(handler);
    rule->name = "Work";
    const auto part = links->splitByURL()[1];
    // Backfilling must still find the item recorded for the original link after a script has
    // replaced the part's URL.
    part->urls = {url("https://changed.by.a.script/")};
    History::backfill(history, *rule, *part);
    History::backfill(history, *addApp(handler, "/bin/browser"), "auto", *part);

    const auto items = history.newest(9);
    // The newest item is the last link of the request. The file's item keeps an empty launch kind
    // because only the other part was backfilled.
    ASSERT_EQ(items.size(), 2);
    const NadrixHistoryItem &item = *items[0];
    EXPECT_THAT((QStringList{item.originalUrlRepresentation(), item.sourceApp(), item.ruleName(), item.targetAppName(),
                             item.launchKind()}),
                testing::ElementsAre("https://bit.ly/a", "/opt/chat", "Work", "browser", "auto"));
    EXPECT_TRUE(item.optionPressed() && !item.shiftPressed());
    EXPECT_EQ(items[1]->urlBookmarkData(), file.toUtf8());
    EXPECT_EQ(items[1]->launchKind(), "");
    EXPECT_TRUE(waitUntil([&] { return reloads > 0; }));
}

TEST_F(HistoryRecords, OldItemsGoWhenRecordingAndWhenThePeriodIsSet) {
    auto &settings = ConfigurationManager::shared();
    // Must come before the periods are set below: nothing else here passes a changed setting on to
    // the history.
    setUpRouting(*container, settings);
    HistoryStore &history = container->history();
    // Recording with forever deletes nothing, so all four ages are there when the year period
    // applies.
    for (const int days : {400, 40, 10, 1})
        History::record(history, *request({QString("https://a.org/%1").arg(days)}), forever,
                        QDateTime::currentDateTime().addDays(-days));
    // Drops the 400-day item and adds one of today, which leaves four.
    History::record(history, *request({"https://a.org/"}), year);
    ASSERT_TRUE(waitUntil([&] { return !history.isExpiring(); }));
    EXPECT_EQ(history.newest(9).size(), 4);
    // Runs from the longest period to the shortest, since deleted items do not come back: month
    // drops the 40-day item, week the 10-day one, and never empties the history.
    for (const auto &[period, count] : {std::pair{forever, 4}, {month, 3}, {week, 2}, {never, 0}}) {
        settings.storeHistoryLogPeriod = period;
        ASSERT_TRUE(waitUntil([&] { return !history.isExpiring(); }));
        EXPECT_EQ(history.newest(9).size(), count);
    }
}
