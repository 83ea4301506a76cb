/*
 * Shows a handler's applications in a list editor and turns each action on it into a change in the
 * handler's context followed by a save. Adding, reordering and removing change the context
 * directly, while editing goes through a sheet whose result is saved when it closes. Nearly all
 * saves pass through save() with a message of their own; only key assignment saves by itself. The
 * context's signals in turn drive the widget reload and the tips.
 */
#include "app/applications/HandlerApplicationsListView.h"

#include "app/applications/AddApplicationMenu.h"
#include "app/applications/AppIconMenu.h"
#include "app/applications/HandlerApplicationAssignKeyView.h"
#include "app/applications/HandlerApplicationEditSheet.h"
#include "app/applications/ProfileRefresh.h"
#include "app/store/PersistentService.h"
#include "app/tips/PopoverTip.h"
#include "platform/text/Localized.h"
#include "platform/timeline/WidgetCenter.h"
#include "ui/apps/AppLabelArtwork.h"
#include "ui/sheet/ApplicationPicker.h"
#include "ui/sheet/SaveFailure.h"
#include "ui/theme/Symbols.h"

namespace {

// Builds the row for one entry. The key is put in upper case for display only: a stored "b" is
// shown as "B" and stays "b" in the entry.
ListItem describe(const NadrixHandlerApp *app) {
    const AppLabelArtwork label(*app, {});
    return {.title = label.name(),
            .icon = AppIconArtwork(*app).toIcon(),
            .subtitle = label.detail(),
            .trailingMarks = {{.text = app->customKey().toUpper()}}};
}

// The browser is taken by value because this coroutine outlives the call that starts it; a
// reference could dangle once the refresh suspends.
Task<> refreshProfilesOf(QWidget *view, SystemDiscoveredApp browser) {
    co_await refreshProfiles(view, browser.bundleIdentifier, browser.path);
}

} // namespace

HandlerApplicationsListView::HandlerApplicationsListView(NadrixHandler *handler, TipsContainer &tips)
    : Section(localized("Applications"),
              localized("Choose default applications, and customize the order in which they appear.")),
      m_handler(handler),
      m_tips(tips) {
    QWidget *plus = symbolMenuButton(
        "applications.add", localized("Add application…"), [this](QMenu &menu) { fillAddMenu(menu); }, "plus");
    auto *list = new ListEditor<NadrixHandlerApp *>(
        handler->context(), {
                                .name = "applications",
                                .title = localized("Applications"),
                                .emptyText = localized("No applications selected"),
                                .items = [handler] { return handler->apps(); },
                                .describe = describe,
                                .addButton = plus,
                                .edit = [this](NadrixHandlerApp *app) { editApp(app); },
                                .remove = [this](const Apps &apps) { deleteApps(apps); },
                                .reorder = [this](const Apps &order) { moveApps(order); },
                                .menu = [this](QMenu &menu, const Apps &apps) { fillContextMenu(menu, apps); },
                            });
    fill(list);

    // Only now would the widget read the new state.
    connect(&handler->context(), &ObjectContext::saved, this,
            [] { WidgetCenter::reloadTimelines(WidgetCenter::browserWidget); });
    // Other handler pages keep their lists too; only the one in view speaks, and only of a change.
    const auto tellWhetherThereAreApps = [this] {
        if (const bool hasApps = !m_handler->apps().isEmpty(); isVisible() && m_tips.hasApps() != hasApps)
            m_tips.hasApps = hasApps;
    };
    // A change that arrives while this section is hidden is skipped by the visibility test, so the
    // check has to run again when the section appears.
    onAppear(this, tellWhetherThereAreApps);
    connect(&handler->context(), &Observable::changed, this, tellWhetherThereAreApps);
    // Each at what it speaks of: the rows, and the "−" button that the last one asks to click.
    for (const Tip tip : {Tip::DoubleClickTip, Tip::AddApplicationTip})
        popoverTip(list, tips, tip);
    // The button is looked up by a name that begins with the list's own name, "applications".
    // Renaming the list means changing this string too.
    popoverTip(list->findChild<QWidget *>("applications.remove"), tips, Tip::RemoveAllApplicationTip);
}

void HandlerApplicationsListView::fillAddMenu(QMenu &menu) {
    const AddApplicationMenu items{
        .add = [this](const NewApplication &application) { addApplication(application); },
        .refreshProfiles = [this](const SystemDiscoveredApp &browser) { startTask(refreshProfilesOf(this, browser)); },
        .addScript = [this] { showEditSheet(newScriptApp(*m_handler)); },
        .browse = [this] { browseApps(); },
    };
    items.fill(menu, loadDiscoveredApps(*m_handler));
}

// The selection must not be empty, as first() is called without a check. Edit, key and icon apply
// to the first entry only, while Remove takes them all: with three rows selected, one is edited
// but three are removed. The actions keep their own copy of the list, since they run after this
// call has returned.
void HandlerApplicationsListView::fillContextMenu(QMenu &menu, const Apps &apps) {
    NadrixHandlerApp *app = apps.first();
    addItem(
        menu, localized("Edit…"), [=, this] { editApp(app); }, symbol("pencil"));
    addItem(
        menu, localized("Assign key…"), [=, this] { assignKey(app); }, symbol("keyboard"));
    menu.addSeparator();
    // Unlike in the edit sheet, the menu works on the listed entry itself, so each choice is saved
    // straight away through the callback.
    AppIconMenu(this, app, [this] { saveAfterEdit(); }).fill(addSubmenu(menu, localized("Icon"), symbol("pic")));
    menu.addSeparator();
    addItem(
        menu, localized("Remove"), [=, this] { deleteApps(apps); }, symbol("minus"));
}

void HandlerApplicationsListView::addApplication(const NewApplication &application) {
    addApp(*m_handler, application);
    save({applicationLogger, "failed to add applications. %{public}s",
          //: Error alert when adding an application to a handler fails
          localized("Failed to add applications to a handler.")});
}

void HandlerApplicationsListView::browseApps() {
    auto *picker = new ApplicationPicker(this, [this](const QStringList &paths) {
        // Each path is added and saved on its own, so picking three applications makes three
        // saves.
        for (const QString &path : paths)
            addApplication(NewApplication::browsed(path));
    });
    picker->open();
}

// Positions are numbered from 0 in the order given, so the list has to be complete. Moving C to
// the front of A, B, C gives C 0, A 1 and B 2.
void HandlerApplicationsListView::moveApps(const Apps &order) {
    for (int position = 0; NadrixHandlerApp * app : order)
        app->appOrder = position++;
    save({PersistentService::logger, "failed to save the context, after reordering apps. %{public}s",
          //: Error alert when saving the reordered list fails
          localized("Failed to save the order.")});
}

// All removals and the new numbering go into one save, so deleting several entries does not write
// the context once for each.
void HandlerApplicationsListView::deleteApps(const Apps &apps) {
    for (NadrixHandlerApp *app : apps)
        m_handler->context().remove(app);
    m_handler->updateAppsOrder();
    save({PersistentService::logger, "failed to delete item. %{public}s",
          //: Error alert when removing an application from a handler fails
          localized("Failed to remove application.")});
}

void HandlerApplicationsListView::editApp(const NadrixHandlerApp *app) {
    // A menu action may run after its entry was removed; such an entry is ignored instead of being
    // opened for editing.
    if (!app->isDeleted())
        showEditSheet(EditOperation<NadrixHandlerApp>::editing(app, m_handler->context()));
}

void HandlerApplicationsListView::showEditSheet(const EditOperation<NadrixHandlerApp> &edit) {
    auto *sheet = new HandlerApplicationEditSheet(this, edit, m_tips);
    // The signal comes after Cancel as well as after Save. Save has by then moved the edits into
    // the handler's context, which is what gets written here; after Cancel the child was rolled
    // back, so none of its edits are included.
    connect(sheet, &QDialog::finished, this, &HandlerApplicationsListView::saveAfterEdit);
    sheet->open();
}

// The sheet changes the listed entry directly and leaves saving to this handler, which runs
// however the sheet was closed. A failure is only logged here, without an alert.
void HandlerApplicationsListView::assignKey(NadrixHandlerApp *app) {
    auto *sheet = new HandlerApplicationAssignKeyView(this, app);
    connect(sheet, &QDialog::finished, this, [this] {
        try {
            m_handler->context().save();
        } catch (const std::exception &error) {
            applicationLogger.error("failed to save context: %{public}s", error);
        }
    });
    sheet->open();
}

void HandlerApplicationsListView::saveAfterEdit() {
    save({PersistentService::logger, "failed to save changes in app. %{public}s",
          //: Error alert when saving changes to an application in a handler fails
          localized("Failed to save the app.")});
}

void HandlerApplicationsListView::save(const FailureReport &report) {
    saveOrReport(this, m_handler->context(), report);
}
