#include "tests/support/Fixtures.h"

#include <SQLiteCpp/Database.h>

NadrixSchemeHandler *addSchemeHandler(ObjectContext &context, const QString &scheme) {
    auto *handler = context.insert<NadrixSchemeHandler>();
    handler->scheme = scheme;
    return handler;
}

NadrixHandlerApp *addApp(NadrixHandler *handler, const QString &path) {
    auto *app = handler->context().insert<NadrixHandlerApp>();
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
    store.exec("DELETE FROM NadrixHistoryItem; PRAGMA wal_checkpoint(TRUNCATE)");
}
