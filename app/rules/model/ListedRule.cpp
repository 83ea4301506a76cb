/*
 * Walks the handler's rules from top to bottom, carrying along whether an enabled catch-all has
 * been passed.
 */
#include "app/rules/model/ListedRule.h"

QList<ListedRule> listedRules(const NadrixHandler &handler) {
    const QList<NadrixHandlerRule *> rules = handler.rules();
    QList<ListedRule> listed;
    bool isIgnored = false;
    for (NadrixHandlerRule *rule : rules) {
        const bool catchesAll = rule->catchAllRule() && !rule->disabled();
        listed.append({rule, catchesAll && rule != rules.last(), isIgnored});
        // Updated after the append, so a catch-all does not count itself as ignored.
        isIgnored |= catchesAll;
    }
    return listed;
}
