/*
 * Shows a handler's rules as an editable list and saves the changes through the handler's context.
 * Adding and editing happen in a sheet that works on a child context, and the outcome is saved
 * here once the sheet has closed. Removing and reordering change the handler's own rules directly
 * and save at once. While the section is visible, it also keeps the tips informed of the number of
 * rules.
 */
#include "app/rules/HandlerRulesListView.h"

#include "app/routing/Rules.h"
#include "app/rules/HandlerRuleEditSheet.h"
#include "app/store/PersistentService.h"
#include "app/tips/PopoverTip.h"
#include "platform/text/Localized.h"
#include "ui/list/ListEditor.h"
#include "ui/theme/Symbols.h"

namespace {

using RuleEdit = EditOperation<NadrixHandlerRule>;

/// Makes the marks once, however many rows carry them.
std::function<ListItem(const ListedRule &)> ruleDescriber() {
    const ListMark catchAll{localized("[Catch all rule]"), symbol("info.bubble", Tone::secondary), Tone::secondary,
                            localized("This is catch all rule, all the rules below it will be ignored.")};
    const ListMark ignored{localized("[Ignored]"), symbol("exclamationmark.square", Tone::error), Tone::error,
                           localized("Previous catch all rule is defined, this rule will be ignored.")};
    // The function keeps its own copies of both marks, so it can outlive this call. A row may
    // carry both, the catch-all mark first.
    return [=](const ListedRule &row) {
        ListItem item{.title = displayName(*row.rule), .isStruckThrough = row.rule->disabled()};
        if (row.hidesOthers)
            item.leadingMarks.append(catchAll);
        if (row.isIgnored)
            item.leadingMarks.append(ignored);
        return item;
    };
}

} // namespace

HandlerRulesListView::HandlerRulesListView(NadrixHandler *handler, TipsContainer &tips)
    : Section(localized("Rules"),
              localized("Configure rules to execute selected or specific application with conditions.")),
      m_handler(handler),
      m_tips(tips) {
    ObjectContext &objects = handler->context();
    QWidget *add = symbolButton(
        "rules.add", localized("Add rule…"), [this] { addRule(); }, "plus");
    auto *list = new ListEditor<ListedRule>(
        objects,
        {
            .name = "rules",
            .title = localized("Rules"),
            .emptyText = localized("No rules created"),
            .items = [handler] { return listedRules(*handler); },
            .describe = ruleDescriber(),
            .addButton = add,
            .edit = [this, &objects](const ListedRule &row) { editRule(RuleEdit::editing(row.rule, objects)); },
            .remove = [this](const QList<ListedRule> &rows) { deleteRules(rows); },
            .reorder = [this](const QList<ListedRule> &order) { moveRules(order); },
        });
    fill(list);

    // Other handler pages keep their lists too; only the one in view speaks, and only of a new count.
    const auto countRules = [this, list, &tips] {
        if (const int count = int(list->items().size()); isVisible() && tips.rulesCount() != count)
            tips.rulesCount = count;
    };
    // Changes made while the page was hidden were passed over, so the count is taken again when it
    // appears.
    onAppear(this, countRules);
    connect(&objects, &Observable::changed, this, countRules);
    popoverTip(list, tips, Tip::AddRuleTip);
    popoverTip(list, tips, Tip::RulesOrderTip);
}

void HandlerRulesListView::addRule() {
    // The new rule stays in a child context until the sheet saves it, so that Cancel can roll it
    // back.
    const RuleEdit edit = RuleEdit::creating(m_handler->context());
    // The rule is tied to the child context's counterpart of the handler, since `m_handler`
    // belongs to the parent context.
    edit.childObject->handler = edit.childContext->objectFor(m_handler);
    editRule(edit);
}

void HandlerRulesListView::editRule(const RuleEdit &edit) {
    auto *sheet = new HandlerRuleEditSheet(this, edit, m_tips);
    // The sheet's own save reaches only this parent context, so a second save is needed here. It
    // waits for the signal because open() returns at once. The signal also comes after Cancel,
    // when the sheet has rolled its edit back and handed nothing over.
    connect(sheet, &QDialog::finished, this,
            [this] { saveOrReport(this, m_handler->context(), HandlerRuleEditSheet::saveFailure()); });
    sheet->open();
}

void HandlerRulesListView::deleteRules(const QList<ListedRule> &rows) {
    for (const ListedRule &row : rows)
        m_handler->context().remove(row.rule);
    // The order is updated after the last removal, and a single save then covers all the rows.
    m_handler->updateRulesOrder();
    saveOrReport(this, m_handler->context(),
                 {PersistentService::logger, "failed to delete item. %{public}s",
                  //: Error alert when removing a rule fails
                  localized("Failed to remove rule.")});
}

void HandlerRulesListView::moveRules(const QList<ListedRule> &order) {
    // The topmost rule gets the highest number: three rows become 2, 1 and 0. HandlerRuleEditSheet
    // follows the same direction, giving a new rule a number no lower than the others, here 3, to
    // place it on top.
    for (int position = int(order.size()); const ListedRule &row : order)
        row.rule->ruleOrder = --position;
    saveOrReport(this, m_handler->context(),
                 {PersistentService::logger, "failed to save the context, after reordering rules. %{public}s",
                  //: Error alert when saving the reordered list fails
                  localized("Failed to save the order.")});
}
