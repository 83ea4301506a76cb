#include "app/handlers/page/SavingSheet.h"

#include "platform/text/Localized.h"

FailureReport settingsSaveFailure() {
    return {applicationLogger, "failed to save changes in the context. %{public}s",
            //: Error alert when saving changes in a settings sheet fails
            localized("Failed to save changes.")};
}

SavingSheet::SavingSheet(QWidget *parent, const QString &name, const QString &title, const QSize &size,
                         ObjectContext &objects)
    : Sheet(parent, name, title, size), m_childContext(objects.makeChild()) {
    setHelp(addCancel(), localized("Discard all changes"));
    setHelp(addConfirm(localized("Save"), [this] { saveChanges(); }), localized("Save all changes"));
}

void SavingSheet::saveChanges() {
    // A field that is being typed in hands over its text as it loses the focus.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    try {
        prepareSave();
        m_childContext->saveThroughParent();
        accept();
    } catch (const std::exception &error) {
        settingsSaveFailure().show(this, error);
    }
}
