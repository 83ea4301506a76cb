/*
 * Builds the header row that the condition blocks share; its Delete button first turns the block's
 * flag off, then runs the given action to clear the rule's data.
 */
#include "app/rules/conditions/ConditionBlock.h"

#include "platform/text/Localized.h"

ConditionBlock::ConditionBlock(const QString &name, const QString &title, Property<bool> &useCondition,
                               const Action &clear) {
    const auto remove = [&useCondition, clear] {
        useCondition.set(false);
        clear();
    };
    QWidget *deleteButton = symbolButton(name + ".delete", localized("Delete"), remove, "xmark");
    deleteButton->setAccessibleDescription(title);
    header(hstack({deleteButton, expanding((new Label(title))->wrapping())}, 4));
}
