// The History window on 100,000 items, against one plain scan of the same column.
#include "app/history/HistoryView.h"
#include "bench/harness/Timing.h"
#include "core/model/PersistentContainer.h"
#include "core/store/Rows.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Widgets.h"

#include <QTest>

namespace {

// A store of 100,000 items, shared by both sides of a benchmark and kept alive by the measurements
// that capture it.
struct LongHistory {
    LongHistory() { fillHistory(container.store(), 100'000); }

    // The pattern begins with a wildcard, so no index can narrow the search and the count has to
    // test every item.
    Duration plainScan() {
        return timeOf([this] {
            queryValue(container.store().database(),
                       "SELECT count(*) FROM NadrixHistoryItem WHERE urlRepresentation LIKE '%nowhere%'");
        });
    }

    PersistentContainer container{
        Store::open(homePath("local.sqlite"), PersistentContainer::model(), Store::Access::readWrite)};
    // Declared after the container so that it is destroyed first, since the view is built on the
    // container's history. Stays null in firstPage.
    std::unique_ptr<HistoryView> window;
};

Sides firstPage() {
    const auto history = std::make_shared<LongHistory>();
    return {[history] {
                // The view lives only inside the measured call: building and destroying it count,
                // but it is never shown.
                return timeOf(
                    [&] { const HistoryView view(history->container.history(), ConfigurationManager::shared()); });
            },
            [history] { return history->plainScan(); }};
}

Sides search() {
    const auto history = std::make_shared<LongHistory>();
    history->window = std::make_unique<HistoryView>(history->container.history(), ConfigurationManager::shared());
    showWindow(*history->window);
    const auto keystroke = [history] {
        // Typed before the clock starts. The timed last letter completes "nowhere", the same text
        // that the plain scan looks for.
        typeText("search", "nowher");
        QWidget &field = widget("search");
        return timeOf([&] { QTest::keyClick(&field, 'e'); });
    };
    return {keystroke, [history] { return history->plainScan(); }};
}

const Registration registrations[] = {
    Registration({.name = "history-first-page", .limit = 3, .prepare = firstPage, .runs = 31}),
    Registration({.name = "history-search", .limit = 3, .prepare = search, .runs = 31}),
};

} // namespace
