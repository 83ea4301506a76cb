/*
 * Offers the context's focus hints in a picker bound to the rule, and opens the sheet that edits
 * them. Changes made there come back through the context's observer.
 */
#include "app/rules/conditions/HandlerRuleEditConditionsFocusHintView.h"

#include "app/rules/conditions/FocusHintsEditSheet.h"
#include "app/rules/model/Sorting.h"
#include "platform/text/Localized.h"

HandlerRuleEditConditionsFocusHintView::HandlerRuleEditConditionsFocusHintView(NadrixHandlerRule *rule,
                                                                               Property<bool> &useCondition)
    : ConditionBlock("focusHint", localized("Execute only with Focus"), useCondition,
                     [rule] { rule->focusHint = nullptr; }),
      m_rule(rule) {
    accessory(smallControl(::button("editFocusHints", localized("Edit focus hints…"),
                                    [this] { (new FocusHintsEditSheet(this, m_rule->context()))->open(); })));
    rule->context().observe(this, [this] { updatePicker(); });
}

void HandlerRuleEditConditionsFocusHintView::updatePicker() {
    decltype(m_offered) offered{{nullptr, localized("None")}};
    for (NadrixFocusHint *hint : focusHintsByName(m_rule->context()))
        offered.append({hint, hint->name()});
    // Stores the new list and compares the old one with it. Changes that leave the hints, their
    // names and their order alone keep the existing picker.
    if (std::exchange(m_offered, offered) == offered)
        return;

    Choices::List<NadrixFocusHint *> choices;
    for (const auto &[hint, name] : offered)
        choices.append({hint, {.title = name, .startsGroup = choices.size() == 1}});
    // The size is 1 only when "None" has been added, so the first real hint starts a new group.
    clearRows();
    popUp("focusHint", localized("Focus Hint"), {m_rule->focusHint, choices});
}
