/*
 * Measures two steps of routing a link: testing it against 1,000 rules, and writing it to the
 * history. The rule walk is set against a whole `gio open`, the history write against the same
 * write into a store that started empty. Both benchmarks capture the container in their
 * measurements, because these go on using bare pointers to its objects.
 */
#include "app/routing/History.h"
#include "app/routing/Rules.h"
#include "bench/harness/Timing.h"
#include "core/model/PersistentContainer.h"
#include "platform/text/Error.h"
#include "tests/support/Fixtures.h"
#include "tests/support/desktop/Files.h"

#include <QRandomGenerator>

namespace {

/// Never the same one twice, so that nothing that is kept about a link helps.
OpenContextPtr freshRequest() {
    const QString link = "https://news.example.org/%1/article?id=7&utm_source=letter#top";
    return OpenContext::make({*URL::parse(link.arg(QRandomGenerator::global()->bounded(1 << 30)))});
}

Sides prepareRules() {
    const RecordingApp browser("browser");
    const std::shared_ptr<PersistentContainer> container = PersistentContainer::inMemory();
    NadrixHandler *handler = addSchemeHandler(container->viewContext());
    // None of these fits the link of freshRequest, so the walk reaches the last rule. They take
    // turns by number % 4: rule 0 is site0.example.org, rule 1 is *.team1.org, and rule 4 is
    // site4.example.org, from the first shape again.
    const QStringList shapes{"site%1.example.org", "*.team%1.org", "*.example.org/**/project%1/*", "*?ticket%1=*"};
    for (int number = 0; number < 1000; ++number)
        addRule(handler, {shapes[number % shapes.size()].arg(number)});
    const auto walk = [container, handler] {
        const OpenContextPtr request = freshRequest();
        // any_of stops at the first match, which would cut the walk short and make its time
        // meaningless, hence the error.
        if (std::ranges::any_of(handler->rules(), [&](const auto *rule) { return matches(*rule, *request); }))
            throw Error("A rule matched.");
    };
    return {.subject = [walk] { return timeOf(walk); },
            .baseline =
                [] {
                    return timeOfProgram({"gio", "open", "https://news.example.org/"});
                }};
}

Measurement recordingBeside(int items) {
    // Named by the count, so that the two sides get stores of their own: 1000000.sqlite and
    // 0.sqlite.
    const QString path = homePath(QString("%1.sqlite").arg(items));
    const auto container = std::make_shared<PersistentContainer>(
        Store::open(path, PersistentContainer::model(), Store::Access::readWrite));
    fillHistory(container->store(), items);
    NadrixHandler *handler = addSchemeHandler(container->viewContext());
    const NadrixHandlerApp *app = addApp(handler, "/bin/true");
    NadrixHandlerRule *rule = addRule(handler);
    rule->name = "Default";
    return [container, app, rule] {
        // Made before the clock starts, unlike in the rule walk, where building the request
        // counts.
        const OpenContextPtr request = freshRequest();
        return timeOf([&] {
            History::record(container->history(), *request, StoreHistoryPeriod::month);
            History::backfill(container->history(), *rule, *request);
            History::backfill(container->history(), *app, "auto", *request);
        });
    };
}

Sides prepareHistory() {
    return {.subject = recordingBeside(1'000'000), .baseline = recordingBeside(0)};
}

const Registration rules({.name = "routing-rules", .limit = 0.05, .prepare = prepareRules});
const Registration history({.name = "routing-history", .limit = 2, .prepare = prepareHistory});

} // namespace
