/*
 * Asks for the name of a group that already exists in a child context, then saves that context.
 * The name field edits the group directly, so Add has nothing to copy.
 */
#include "app/handlers/files/NewFileGroupHandlerSheet.h"

#include "app/store/PersistentService.h"
#include "platform/text/Localized.h"
#include "ui/sheet/SaveFailure.h"

NewFileGroupHandlerSheet::NewFileGroupHandlerSheet(QWidget *parent, EditOperation<NadrixFileGroupHandler> edit)
    : Sheet(parent, "newGroupSheet", localized("New group"), {380, 0}), m_edit(std::move(edit)) {
    form().section(localized("New group")).text("newGroupName", localized("Name"), m_edit.childObject->name);
    addCancel();
    addConfirm(localized("Add"), [this] { add(); });
}

void NewFileGroupHandlerSheet::add() {
    // Has to come before the save, so that the group and the removal of the single handlers it
    // replaces are stored together.
    absorbFileHandlers(m_edit.childObject);
    if (saveOrReport(this, *m_edit.childContext,
                     {PersistentService::logger, "failed to save the file group handler. %{public}s",
                      //: Error alert when creating a new file group handler fails
                      localized("Failed to save the file group handler.")}))
        accept();
}
