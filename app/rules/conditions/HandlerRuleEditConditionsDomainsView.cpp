/*
 * Shows the rule's patterns in a list and opens a sheet to add or change one. The list editor gets
 * the rule as its source of changes, so edits only have to write to the rule. A sheet's result is
 * merged into the rule when the sheet finishes.
 */
#include "app/rules/conditions/HandlerRuleEditConditionsDomainsView.h"

#include "app/rules/conditions/HandlerRuleDomainItemEdit.h"
#include "app/rules/model/Sorting.h"
#include "ui/list/ListEditor.h"

#include <QTimer>

HandlerRuleEditConditionsDomainsView::HandlerRuleEditConditionsDomainsView(NadrixHandlerRule *rule,
                                                                           Property<bool> &useCondition)
    : ConditionBlock("patterns", PatternKind::of(rule->handler()).sectionHeader, useCondition,
                     [rule] { rule->useOnDomains.set({}); }),
      m_rule(rule) {
    const PatternKind kind = PatternKind::of(rule->handler());
    const auto add = [this] { editPattern(std::nullopt); };
    fill(new ListEditor<QString>(
        *rule,
        {
            .name = "patterns",
            .title = kind.sectionHeader,
            .emptyText = kind.placeholder,
            .items = [rule] { return rule->useOnDomains(); },
            .describe = [](const QString &pattern) { return ListItem{.title = pattern}; },
            .addButton = symbolButton("patterns.add", kind.addButton, add, "plus"),
            .edit = [this](const QString &pattern) { editPattern(pattern); },
            .remove = [rule](const QStringList &gone) { rule->useOnDomains = without(rule->useOnDomains(), gone); },
        }));
    // Waits for the event loop, because the block is not yet in its page while the constructor
    // runs. The timer is dropped if the block is destroyed first.
    if (rule->useOnDomains().isEmpty())
        QTimer::singleShot(0, this, add);
}

void HandlerRuleEditConditionsDomainsView::editPattern(const std::optional<QString> &original) {
    auto *sheet = new HandlerRuleDomainItemEdit(this, *m_rule, original.value_or(QString()));
    connect(sheet, &QDialog::finished, this, [=, this](int result) {
        QStringList patterns = m_rule->useOnDomains();
        if (original)
            patterns.removeOne(*original);
        // Cancel puts the original back, and a cancelled addition has none, so nothing is
        // appended. Saving "c" for "b" in {a, b} removes "b" and appends "c".
        const QString pattern = result == QDialog::Accepted ? sheet->pattern() : original.value_or(QString());
        if (!pattern.isEmpty())
            patterns.append(pattern);
        m_rule->useOnDomains = inPlainOrder(patterns);
    });
    sheet->open();
}
