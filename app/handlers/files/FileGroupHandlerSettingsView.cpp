/*
 * Builds the page of a file group: its name, the warning switch, the list of its file types and
 * the editors that come from the base page. The list gets its rows through callbacks into the
 * group, so it is reloaded when something they depend on may have changed. Types are added through
 * a sheet, while removing them and making Nadrix their default start from the list itself.
 */
#include "app/handlers/files/FileGroupHandlerSettingsView.h"

#include "app/handlers/files/AddFileHandlerSheet.h"
#include "app/routing/DefaultApplication.h"
#include "app/store/PersistentService.h"
#include "platform/text/Localized.h"
#include "ui/list/ListEditor.h"
#include "ui/sheet/SaveFailure.h"

namespace {

using Member = NadrixFileGroupHandler::Member;

class FileHandlerGroupFileTypeList : public Section {
public:
    explicit FileHandlerGroupFileTypeList(NadrixFileGroupHandler *group)
        : Section(localized("File Types")), m_group(group) {
        QWidget *add = symbolButton(
            "members.add", localized("Add file type…"),
            [=, this] { (new AddFileHandlerSheet(this, group->context(), group))->open(); }, "plus");
        // The callbacks hold the plain group pointer, so the group has to stay valid for as long
        // as the list can call them.
        m_editor =
            new ListEditor<Member>(*group, {
                                               .name = "members",
                                               .title = localized("File Types"),
                                               .emptyText = localized("No file types added to the group"),
                                               .items = [group] { return group->members(); },
                                               .describe = [this](const Member &member) { return describe(member); },
                                               .addButton = add,
                                               .remove = [this](const QList<Member> &members) { remove(members); },
                                           });
        fill(m_editor);
        // Default applications can change outside Nadrix while its window is inactive, so the rows
        // and their buttons are worked out again once it is active.
        onWindowActivated(this, [this] { m_editor->reload(); });
    }

private:
    ListItem describe(const Member &member) {
        ListItem item{.title = member.displayName()};
        // A member without a content type of its own is looked up by its extension. If that finds
        // nothing either, there is no type to claim and the row gets no button.
        const auto type = member.utType ? member.utType : ContentType::getTypeForNadrix(member.filenameExtension);
        if (type && !isNadrixDefault(*type))
            item.button = {"setAsDefault" + item.title, localized("Set as default"),
                           [=, this] { claimWhenItCanOpen(this, *m_group, [=, this] { claim(*type); }); }};
        return item;
    }

    // The reload lets a row drop its button once Nadrix is the default for its type. The state of
    // the group as a whole depends on all members, so it is refreshed separately, by object ID.
    void claim(const ContentType &type) {
        setNadrixAsDefault(type);
        m_editor->reload();
        refreshIsDefault(m_group->context(), m_group->objectID());
    }

    void remove(const QList<Member> &members) {
        removeMembers(m_group, members);
        saveOrReport(this, m_group->context(),
                     {PersistentService::logger, "Failed to save. %{public}s",
                      //: Error alert when removing file types from a file group fails
                      localized("Failed to remove file types")});
    }

    NadrixFileGroupHandler *m_group;
    ListEditor<Member> *m_editor;
};

} // namespace

FileGroupHandlerSettingsView::FileGroupHandlerSettingsView(NadrixFileGroupHandler *group) : HandlerPage(group) {
    Section &general = section(localized("Group file handler"));
    auto *name = general.text("groupName", localized("Name"), group->name).control<QLineEdit>();
    // Saves when the user leaves the field or presses Return, not at each keystroke.
    connect(name, &QLineEdit::editingFinished, this, [this] { save(); });
    addWarningSwitch(general);
    add(new FileHandlerGroupFileTypeList(group));
    addEditors();
}
