/*
 * Binds a row of switches directly to the rule's key modifiers, so a click changes the rule
 * without a further step. Deleting the block resets the modifiers. The warning follows the rule as
 * well, and appears as soon as the fn key is asked for.
 */
#include "app/rules/conditions/HandlerRuleEditConditionsKeyModifiersView.h"

#include "platform/text/Localized.h"

namespace {

// Control is reset too, although the block has no switch for it; otherwise a rule that came with
// it would keep a key modifier after the block was deleted.
void clearKeys(NadrixHandlerRule *rule) {
    for (auto *key : {&rule->useOnKeyModifierFunction, &rule->useOnKeyModifierCommand, &rule->useOnKeyModifierShift,
                      &rule->useOnKeyModifierOption, &rule->useOnKeyModifierControl})
        *key = false;
}

// The help goes on the whole group, since the title may be a bare symbol.
QWidget *keySwitch(const QString &name, const QString &title, const QString &help, Property<bool> &value) {
    QWidget *group = labeledToggle("keys." + name, title, value);
    setHelp(group, help);
    return group;
}

} // namespace

HandlerRuleEditConditionsKeyModifiersView::HandlerRuleEditConditionsKeyModifiersView(NadrixHandlerRule *rule,
                                                                                     Property<bool> &useCondition)
    : ConditionBlock("keys", localized("Execute only with specific key modifiers"), useCondition,
                     [rule] { clearKeys(rule); }) {
    // The catalogue turns the symbols into the names on this desktop's keyboards.
    row(localized("Keys"),
        hstack({keySwitch("shift", localized("⇧"), localized("Shift"), rule->useOnKeyModifierShift),
                keySwitch("function", "fn", localized("Function (fn)"), rule->useOnKeyModifierFunction),
                keySwitch("option", localized("⌥"), localized("Option"), rule->useOnKeyModifierOption),
                keySwitch("command", localized("⌘"), localized("Command"), rule->useOnKeyModifierCommand)},
               20));
    // The switch stays, so that a rule from another computer shows what it asks for.
    warning((new Label(localized("This desktop never reports the fn key, so the rule will never apply.")))->wrapping())
        .shownWhen({*rule, [rule] { return rule->useOnKeyModifierFunction(); }});
}
