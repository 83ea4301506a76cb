#include "tests/support/Fixtures.h"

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
