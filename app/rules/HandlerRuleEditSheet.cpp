#include "app/rules/HandlerRuleEditSheet.h"

#include "app/routing/Rules.h"
#include "app/routing/ScriptTrials.h"
#include "app/rules/HandlerRuleAppSelectionList.h"
#include "app/rules/conditions/HandlerRuleEditConditionsView.h"
#include "app/rules/model/Removal.h"
#include "app/scripts/ScriptEditorView.h"
#include "app/store/PersistentService.h"
#include "platform/text/Localized.h"
#include "ui/theme/Alerts.h"

namespace {

int orderAboveOthers(const NadrixHandler *handler) {
    if (!handler)
        return 0;
    // Imported rules need not be numbered from zero. Among equals the newer comes first.
    const QList<NadrixHandlerRule *> rules = handler->rules();
    return std::max(int(rules.size()), rules.first()->ruleOrder());
}

/// Holds on to the edit, since the run may outlast the sheet.
Task<ScriptOutcome> tryScript(EditOperation<NadrixHandlerRule> edit) {
    co_return co_await testScript(edit.childObject, scriptTestContext(*edit.childObject));
}

} // namespace

HandlerRuleEditSheet::HandlerRuleEditSheet(QWidget *parent, EditOperation<NadrixHandlerRule> edit, TipsContainer &tips)
    : Sheet(parent, "ruleSheet", localized("Edit Rule"), {640, 720}),
      m_edit(std::move(edit)),
      m_hadCondition(!m_edit.childObject->catchAllRule()),
      m_openedAs(displayName(*m_edit.childObject)) {
    NadrixHandlerRule *rule = m_edit.childObject;

    Section &general = form().section(localized("Rule"));
    general.accessory(labeledToggle("ruleDisabled", localized("Disabled"), rule->disabled));
    auto *name = general.text("ruleName", localized("Name"), rule->name).control<QLineEdit>();
    rule->context().observe(name, [name, rule] { name->setPlaceholderText(displayName(*rule)); });

    form().add(new HandlerRuleEditConditionsView(rule, tips));
    if (rule->handler())
        form().add(new HandlerRuleAppSelectionList(rule, tips));

    Section &developer = form().section(localized("Developer"));
    developer.accessory(labeledToggle("useScript", localized("Use script"), rule->scriptUse));
    developer.navigation("editScript", localized("Edit script"), [this] { editScript(); }).enabledWhen(rule->scriptUse);

    addCancel([this] { m_edit.childContext->rollback(); });
    addConfirm(localized("Save"), [this] { save(); });
}

FailureReport HandlerRuleEditSheet::saveFailure() {
    return {PersistentService::logger, "failed to save changes in rule. %{public}s",
            //: Error alert when saving a rule fails; %@ is the underlying error description
            localized("Failed to save the rule. %@")};
}

void HandlerRuleEditSheet::editScript() {
    NadrixHandlerRule *rule = m_edit.childObject;
    const NadrixHandler *handler = rule->handler();
    push(ScriptEditorView::title(),
         new ScriptEditorView({
             .script = rule->script,
             .exampleURL = rule->scriptExampleURL,
             .defaultExampleURL = handler ? handler->defaultUrlRewriteExample() : std::nullopt,
             .executeAsync = [edit = m_edit] { return tryScript(edit); },
             .examples = handler ? handler->scriptExamples() : QList<ScriptExample>(),
         }));
}

void HandlerRuleEditSheet::save() {
    NadrixHandlerRule &rule = *m_edit.childObject;
    if (!m_hadCondition || !catchesEveryLink(rule))
        return commit();
    // Whatever took the conditions away, the rule is saved turned off rather than widened.
    //: Question when a rule would be saved without any condition. The argument is the rule's name.
    const QString question = localized("Turn off the rule “%@”?", rule.name().isEmpty() ? m_openedAs : rule.name());
    //: The argument says why the rule is turned off.
    const QString effect = localized("It has no condition left. %@", turnedOffNote());
    askToConfirm(this, question, effect, localized("Turn Off and Save"), [this] {
        disableIfEmptied(*m_edit.childObject);
        commit();
    });
}

void HandlerRuleEditSheet::commit() {
    if (m_edit.isNew)
        m_edit.childObject->ruleOrder = orderAboveOthers(m_edit.childObject->handler());
    if (saveOrReport(this, *m_edit.childContext, saveFailure()))
        accept();
}
