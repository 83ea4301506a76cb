/*
 * Shows file groups and single file types in one sidebar and makes the page that fits the selected
 * handler. New groups and types come from sheets, and once one is accepted, what it made is
 * selected so that its page opens. Moving a type into a group asks first if the type has
 * applications or rules of its own. Failed saves, moves and deletions are logged and shown with a
 * text for each case.
 */
#include "app/handlers/files/FilesHandlerSettingsView.h"

#include "app/handlers/files/AddFileHandlerSheet.h"
#include "app/handlers/files/FileGroupHandlerSettingsView.h"
#include "app/handlers/files/FileHandlerSettingsView.h"
#include "app/handlers/files/NewFileGroupHandlerSheet.h"
#include "app/routing/DefaultApplication.h"
#include "app/routing/Rules.h"
#include "app/store/PersistentService.h"
#include "platform/text/Localized.h"
#include "ui/theme/Alerts.h"
#include "ui/theme/Symbols.h"

namespace {

using GroupEdit = EditOperation<NadrixFileGroupHandler>;

// A disabled group gets no warning, whatever the defaults are: enabled() is tested first, and
// isDefault() is then not called at all.
SidebarRow groupRow(NadrixFileGroupHandler *group) {
    const QString warning = localized("Nadrix is not set as a default application for some file types in this group");
    return SidebarRow::of(group, {.title = group->name(), .icon = symbol("folder", Tone::accent)},
                          !group->enabled() || isDefault(*group) ? QString() : warning);
}

// The content type can be missing, for which the row has an empty help text, so it is tested
// before its identifier is read.
SidebarRow fileTypeRow(NadrixFileHandler *handler) {
    const auto type = handler->utType();
    const QString warning = localized("Nadrix is not set as a default application for this file type");
    return SidebarRow::of(
        handler,
        {.title = handler->displayName(), .icon = handler->image(), .help = type ? type->identifier() : QString()},
        // Only where its page offers to fix it.
        !handler->enabled() || isDefault(*handler) ? QString() : warning);
}

} // namespace

FilesHandlerSettingsView::FilesHandlerSettingsView(ObjectContext &objects)
    : HandlerSplitView(objects, "files", localized("Files"), 140, 200) {
    setPlaceholder("document", localized("Select file handlers from the sidebar or create a new one"),
                   {addGroupButton(), addFileTypeButton()});
}

// Each part is a heading, its handlers and the button that adds one. With the groups A and B and
// the type md this gives seven rows: heading, A, B, button, heading, md, button. Without handlers
// the headings and buttons remain.
QList<SidebarRow> FilesHandlerSettingsView::rows() {
    QList<SidebarRow> rows{SidebarRow::header(localized("Groups"))};
    std::ranges::transform(fileGroupsByName(objects()), std::back_inserter(rows), groupRow);
    rows << SidebarRow::button(addGroupButton()) << SidebarRow::header(localized("File types"));
    std::ranges::transform(fileHandlersByExtension(objects()), std::back_inserter(rows), fileTypeRow);
    return rows << SidebarRow::button(addFileTypeButton());
}

// What is not a group is cast without a check, so it must be a NadrixFileHandler. This holds as
// long as rows() lists only these two kinds.
QWidget *FilesHandlerSettingsView::makePage(NadrixHandler *handler) {
    if (auto *group = dynamic_cast<NadrixFileGroupHandler *>(handler))
        return new FileGroupHandlerSettingsView(group);
    return new FileHandlerSettingsView(static_cast<NadrixFileHandler *>(handler));
}

// Follows the order of the sidebar: the first group, or else the first file type. value(0) gives
// null for an empty list, so without handlers the result is null.
NadrixHandler *FilesHandlerSettingsView::firstSelection() const {
    NadrixHandler *group = fileGroupsByName(objects()).value(0);
    return group ? group : fileHandlersByExtension(objects()).value(0);
}

void FilesHandlerSettingsView::fillMenu(QMenu &menu, NadrixHandler *handler) {
    auto *file = dynamic_cast<NadrixFileHandler *>(handler);
    // Groups cannot move into a group, and folders are not offered the move either.
    if (!file || file->isFolder())
        return;
    QMenu &targets = addSubmenu(menu, localized("Move to Group"), symbol("folder"));
    for (NadrixFileGroupHandler *group : fileGroupsByName(objects()))
        addItem(targets, group->name(), [=, this] { askToMove(file, group); });
    // With no group yet, the submenu holds just the entry for a new one, and a separator above it
    // would divide nothing.
    if (!targets.isEmpty())
        targets.addSeparator();
    // newGroupWith() runs when the entry is chosen, not when the menu is filled, so looking at the
    // menu starts no edit.
    addItem(targets, localized("New group…"), [=, this] { createGroup(newGroupWith(file)); });
    menu.addSeparator();
}

void FilesHandlerSettingsView::askToDelete(NadrixHandler *handler) {
    // This branch returns, so the handler below it is a single file type, which the unchecked cast
    // there relies on.
    if (const auto *group = dynamic_cast<NadrixFileGroupHandler *>(handler)) {
        return deleteAfterAsking(handler, localized("Delete %@?", group->name()),
                                 {PersistentService::logger, "failed to delete group. %{public}s",
                                  //: Error alert when deleting a file group handler fails
                                  localized("Failed to delete group.")});
    }
    deleteAfterAsking(handler,
                      localized("Delete handler for %@?", static_cast<NadrixFileHandler *>(handler)->displayName()),
                      {PersistentService::logger, "failed to delete file handler. %{public}s",
                       //: Error alert when deleting a file handler fails
                       localized("Failed to delete file handler.")});
}

ListButton FilesHandlerSettingsView::addGroupButton() {
    return {"addGroup", localized("Add group…"), [this] { createGroup(GroupEdit::creating(objects())); },
            "folder.badge.plus"};
}

ListButton FilesHandlerSettingsView::addFileTypeButton() {
    return {"addFileType", localized("Add file type…"), [this] { showAddFileTypeSheet(); }, "doc.badge.plus"};
}

void FilesHandlerSettingsView::showAddFileTypeSheet() {
    auto *sheet = new AddFileHandlerSheet(this, objects());
    // As with a new group, the page of the new type opens.
    connect(sheet, &QDialog::accepted, this, [this, sheet] {
        // The sheet was opened without a group, so the type gets a handler of its own. If there is
        // none, the selection stays as it is.
        if (NadrixHandler *added = sheet->addedHandler())
            select(added);
    });
    sheet->open();
}

// Takes both an empty new group and one that starts with a file type. The closure keeps a copy of
// the edit, because the sheet finishes long after this method has returned.
void FilesHandlerSettingsView::createGroup(const GroupEdit &edit) {
    auto *sheet = new NewFileGroupHandlerSheet(this, edit);
    // finished comes for either result, so the save also runs after a cancel. Selecting needs both
    // a successful save and an accepted sheet. The group is then looked up in this view's own
    // context, since the edit worked on a child object.
    connect(sheet, &QDialog::finished, this, [this, edit](int result) {
        const bool saved = saveOrReport(this, objects(),
                                        {PersistentService::logger, "failed to save changes. %{public}s",
                                         //: Error alert when saving a file group handler fails
                                         localized("Failed to save the group.")});
        // A new group is what the user wants to fill next.
        if (saved && result == QDialog::Accepted)
            select(objects().objectFor(edit.childObject));
    });
    sheet->open();
}

void FilesHandlerSettingsView::askToMove(NadrixFileHandler *handler, NadrixFileGroupHandler *group) {
    // Collects what the type would lose in the move. An application Editor and a rule Work give
    // “Editor, rule “Work””, which the question then shows.
    QStringList own;
    for (const NadrixHandlerApp *app : handler->apps())
        own.append(app->displayName());
    for (const NadrixHandlerRule *rule : handler->rules())
        //: How a rule is named in a list of what a file type has; the argument is the rule's name.
        own.append(localized("rule “%@”", displayName(*rule)));
    // Nothing can be lost here, so the move goes ahead without a question.
    if (own.isEmpty())
        return moveHandler(handler, group, KeepOwn::nothing);
    //: Question before a file type moves into a group; the arguments are the type's and the group's names.
    const QString question = localized("Move %@ to “%@”?", handler->displayName(), group->name());
    //: The first argument is the file type's name, the second lists its applications and rules.
    const QString effect = localized("%@ has its own %@. Moving drops them unless the group keeps them.",
                                     handler->displayName(), own.join(", "));
    // Moves nothing by itself: it returns the action for one answer, with the choice already
    // bound.
    const auto move = [=, this](KeepOwn keep) {
        return [=, this] {
            // The answer comes later, and either handler may have been deleted while the question
            // was open. The move is then dropped silently.
            if (!handler->isDeleted() && !group->isDeleted())
                moveHandler(handler, group, keep);
        };
    };
    askToChoose(this, question, effect,
                {{"keep", localized("Keep Them"), move(KeepOwn::appsAndRules)},
                 {"drop", localized("Drop Them"), move(KeepOwn::nothing)}},
                // Keeping loses nothing.
                "keep");
}

// Runs from a menu entry or from an answer to the question. Exceptions end here in an alert,
// because they must not pass through Qt's event loop.
void FilesHandlerSettingsView::moveHandler(NadrixFileHandler *handler, NadrixFileGroupHandler *group, KeepOwn keep) {
    try {
        moveToGroup(handler, group, keep);
    } catch (const std::exception &error) {
        const FailureReport failure{PersistentService::logger,
                                    "failed to save moving file extension to the group. %{public}s",
                                    //: Error alert when moving a file handler into a file group fails
                                    localized("Failed to move file extension handler to the group.")};
        failure.show(this, error);
    }
}
