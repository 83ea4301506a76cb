#include "app/rules/conditions/FocusHintEditSheet.h"

#include "app/routing/Rules.h"
#include "core/application/ApplicationError.h"
#include "platform/text/Localized.h"
#include "ui/sheet/SaveFailure.h"

FocusHintEditSheet::FocusHintEditSheet(QWidget *parent, EditOperation<NadrixFocusHint> edit,
                                       const ObjectContext &parentContext)
    : Sheet(parent, "focusHintSheet", localized("Focus Hint"), {320, 0}),
      m_edit(std::move(edit)),
      m_parentContext(parentContext),
      m_originalName(m_edit.childObject->name()) {
    form()
        .section(localized("Focus Hint"))
        .row(textField("hintName", localized("Name"), m_edit.childObject->name, localized("Work")));
    addCancel([this] { m_edit.childContext->rollback(); });
    addConfirm(localized("Save"), [this] { save(); });
}

void FocusHintEditSheet::save() {
    const QString name = m_edit.childObject->name().trimmed();
    if (name.isEmpty()) {
        //: Validation error when saving a focus hint with an empty name
        throw ApplicationError::userError(localized("Focus hint cannot have empty name"));
    }
    if (name != m_originalName && focusHintExists(m_parentContext, name)) {
        //: Validation error when saving a focus hint; %@ is the focus hint name
        throw ApplicationError::userError(localized("Focus hint %@ already exists in the list", name));
    }
    m_edit.childObject->name = name;
    const FailureReport failure{applicationLogger, "failed to save changes in the context. %{public}s",
                                //: Error alert when saving changes in a settings sheet fails
                                localized("Failed to save changes.")};
    if (saveOrReport(this, *m_edit.childContext, failure))
        accept();
}
