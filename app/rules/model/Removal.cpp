#include "app/rules/model/Removal.h"

#include "app/routing/Rules.h"
#include "platform/text/Localized.h"

QList<NadrixHandlerRule *> rulesUsing(const ObjectContext &objects, const NadrixFocusHint &hint) {
    QList<NadrixHandlerRule *> rules =
        objects.fetch<NadrixHandlerRule>([&](const NadrixHandlerRule *rule) { return rule->focusHint() == &hint; });
    std::ranges::stable_sort(rules, {}, [](const NadrixHandlerRule *rule) { return displayName(*rule).toLower(); });
    return rules;
}

bool catchesEveryLink(const NadrixHandlerRule &rule) {
    return !rule.disabled() && rule.catchAllRule();
}

bool disableIfEmptied(NadrixHandlerRule &rule) {
    if (!catchesEveryLink(rule))
        return false;
    rule.disabled = true;
    return true;
}

QString turnedOffNote() {
    //: Said whenever a removal would leave a rule that catches every link.
    return localized("A rule that has no other condition is turned off, so that it does not catch every link.");
}

void removeFocusHint(ObjectContext &objects, NadrixFocusHint *hint) {
    const QList<NadrixHandlerRule *> rules = rulesUsing(objects, *hint);
    objects.remove(hint);
    for (NadrixHandlerRule *rule : rules)
        disableIfEmptied(*rule);
}
