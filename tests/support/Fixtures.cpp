/*
 * Builds handlers with their applications and rules as model objects, and fills the history with
 * SQL. New applications and rules go into the context of their handler, which also supplies their
 * position. The history functions write straight to the database, past any object context.
 */
#include "tests/support/Fixtures.h"

#include "core/store/Rows.h"
#include "core/store/Store.h"

#include <SQLiteCpp/Database.h>

#include <unistd.h>

NadrixSchemeHandler *addSchemeHandler(ObjectContext &context, const QString &scheme) {
    auto *handler = context.insert<NadrixSchemeHandler>();
    handler->scheme = scheme;
    return handler;
}

NadrixHandlerApp *addApp(NadrixHandler *handler, const QString &path) {
    auto *app = handler->context().insert<NadrixHandlerApp>();
    // Counted before the application is linked to the handler: the first gets 0, and with two
    // present the next gets 2.
    app->appOrder = int(handler->apps().size());
    app->handler = handler;
    app->path = path;
    return app;
}

NadrixHandlerApp *addApp(NadrixHandler *handler, const RecordingApp &application) {
    auto *app = addApp(handler, application.desktopFile());
    app->bundleIdentifier = application.identifier();
    return app;
}

NadrixHandlerRule *addRule(NadrixHandler *handler, const QStringList &patterns,
                           const QSet<NadrixHandlerApp *> &selected) {
    auto *rule = handler->context().insert<NadrixHandlerRule>();
    // The same count as for applications, but here the higher number stands above.
    rule->ruleOrder = int(handler->rules().size());
    rule->handler = handler;
    rule->useOnDomains = patterns;
    rule->selectedApps = selected;
    if (!selected.isEmpty())
        rule->showApplicationsType = NadrixHandlerRuleShowApplicationsType::selected;
    return rule;
}

void growAndEmptyHistory(SQLite::Database &store) {
    store.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
               "INSERT INTO NadrixHistoryItem (urlRepresentation) "
               "SELECT printf('https://a.example/%d/%s', i, hex(randomblob(200))) FROM n");
    // The checkpoint moves the write-ahead log into the database file and cuts the log to zero
    // bytes.
    store.exec("DELETE FROM NadrixHistoryItem; PRAGMA wal_checkpoint(TRUNCATE)");
}

void fillHistory(Store &store, int items, int daysEarlier) {
    // Row n lies n seconds after a start that is 2,000,000 seconds (about 23 days) before
    // `daysEarlier` days ago. The odd factor 7919 under a 30-bit mask keeps links distinct for n
    // below 2^30: 1 gives 7919, 2 gives 15838. `items` must not be negative, since SQLite reads a
    // negative LIMIT as no limit and the recursion would not end.
    prepare(store.database(), R"(
        WITH RECURSIVE numbers(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM numbers LIMIT ?),
             links(link, time) AS (SELECT 'https://news.example.org/articles/' || (n * 7919 & 1073741823),
                                          unixepoch() - ? - 2000000 + n FROM numbers)
        INSERT INTO NadrixHistoryItem (url, urlRepresentation, timestamp, day, launchKind, targetAppName)
        SELECT link, link, time, date(time, 'unixepoch'), 'auto', 'Browser' FROM links)",
            {items, qint64(daysEarlier) * 86400})
        .exec();
    store.database().exec("PRAGMA wal_checkpoint(TRUNCATE)");
    // Else the disk takes these pages later, while something else is measured or waited for.
    sync();
}
