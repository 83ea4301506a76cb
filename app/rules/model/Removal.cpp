/*
 * Finds the rules that test for a focus hint, and disables those that would catch everything once
 * the hint is gone.
 */
#include "app/rules/model/Removal.h"

#include "app/routing/Rules.h"

QList<NadrixHandlerRule *> rulesUsing(const ObjectContext &objects, const NadrixFocusHint &hint) {
    QList<NadrixHandlerRule *> rules =
        objects.fetch<NadrixHandlerRule>([&](const NadrixHandlerRule *rule) { return rule->focusHint() == &hint; });
    std::ranges::stable_sort(rules, {}, [](const NadrixHandlerRule *rule) { return displayName(*rule).toLower(); });
    return rules;
}

bool disableIfEmptied(NadrixHandlerRule &rule) {
    if (rule.disabled() || !rule.catchAllRule())
        return false;
    rule.disabled = true;
    return true;
}

void removeFocusHint(ObjectContext &objects, NadrixFocusHint *hint) {
    // Collected before the removal, since the search compares each rule's hint with this one. The
    // catch-all test has to come after it, when the condition is gone.
    const QList<NadrixHandlerRule *> rules = rulesUsing(objects, *hint);
    objects.remove(hint);
    for (NadrixHandlerRule *rule : rules)
        disableIfEmptied(*rule);
}
