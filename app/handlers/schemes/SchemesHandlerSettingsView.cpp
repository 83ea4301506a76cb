/*
 * Fills the sidebar with scheme handlers grouped by category and connects it to their pages, to
 * deletion and to the sheet for adding. A picked scheme travels from AddSchemeSheet through the
 * callback to addHandler(), which finds or creates its handler, enables it and selects it. The
 * handlers are read from the object context each time, so no list of them is kept here.
 */
#include "app/handlers/schemes/SchemesHandlerSettingsView.h"

#include "app/handlers/schemes/AddSchemeSheet.h"
#include "app/handlers/schemes/SchemeHandlerView.h"
#include "app/routing/DefaultApplication.h"
#include "app/routing/Handlers.h"
#include "platform/text/Localized.h"
#include "ui/theme/Alerts.h"
#include "ui/theme/Symbols.h"

namespace {

SidebarRow schemeRow(NadrixSchemeHandler *handler) {
    const URLTypeScheme::SchemeInfo info = infoOf(*handler);
    const QString warning = localized("Nadrix is not set as the default application for %@:", handler->scheme());
    // The warning is for an enabled handler that is not the default; a disabled one gets an empty
    // text.
    return SidebarRow::of(handler, {.title = info.displayName, .icon = symbol(info.iconSystemName, Tone::accent)},
                          handler->enabled() && !isDefault(*handler) ? warning : QString());
}

} // namespace

SchemesHandlerSettingsView::SchemesHandlerSettingsView(ObjectContext &objects)
    : HandlerSplitView(objects, "schemes", localized("Schemes"), 160, 220) {
    // The names of schemes are longer than extensions.
    setSizes({218, 422});
    setPlaceholder("link", localized("Pick a scheme from the sidebar or add a new one."), {addSchemeButton()});
}

QList<SidebarRow> SchemesHandlerSettingsView::rows() {
    QList<SidebarRow> rows;
    for (const CategorySection &section : categorySections()) {
        const QList<NadrixSchemeHandler *> handlers = handlersIn(section, objects());
        // The header is added only for a category with handlers, so no title stands above an empty
        // group. The add button follows all groups, even when there are none.
        if (!handlers.isEmpty())
            rows << SidebarRow::header(section.title);
        std::ranges::transform(handlers, std::back_inserter(rows), schemeRow);
    }
    return rows << SidebarRow::button(addSchemeButton());
}

QWidget *SchemesHandlerSettingsView::makePage(NadrixHandler *handler) {
    // The cast is unchecked. It holds because rows() makes its handler rows from
    // NadrixSchemeHandler objects only; a row of another kind would break this and askToDelete().
    return new SchemeHandlerView(static_cast<NadrixSchemeHandler *>(handler));
}

NadrixHandler *SchemesHandlerSettingsView::firstSelection() const {
    // An existing selection wins. Without one the first scheme handler is taken, and value(0)
    // gives null rather than failing when there is none.
    return selectedHandler() ? selectedHandler() : schemeHandlers(objects()).value(0);
}

void SchemesHandlerSettingsView::askToDelete(NadrixHandler *handler) {
    deleteAfterAsking(handler,
                      localized("Delete %@?", infoOf(*static_cast<NadrixSchemeHandler *>(handler)).displayName),
                      {applicationLogger, "failed to delete scheme handler. %{public}s",
                       //: Error alert when deleting a URL scheme handler fails
                       localized("Failed to delete scheme handler.")});
}

ListButton SchemesHandlerSettingsView::addSchemeButton() {
    return {"addScheme", localized("Add scheme…"), [this] { showAddSheet(); }, "plus"};
}

void SchemesHandlerSettingsView::showAddSheet() {
    QSet<QString> alreadyAdded;
    // Disabled handlers are not filtered out here. The strings must have the form of
    // URLTypeScheme::rawValue(), since that is what the sheet looks up in this set.
    for (const NadrixSchemeHandler *handler : schemeHandlers(objects()))
        alreadyAdded.insert(handler->scheme());
    (new AddSchemeSheet(this, categorySections(), alreadyAdded, [this](URLTypeScheme scheme) {
        addHandler(scheme);
    }))->open();
}

void SchemesHandlerSettingsView::addHandler(URLTypeScheme scheme) {
    try {
        NadrixSchemeHandler *handler = findOrCreate(objects(), scheme);
        // findOrCreate() may return a handler that is switched off. It is enabled and saved before
        // it is selected; one that is already enabled is selected without this save.
        if (!handler->enabled()) {
            handler->enabled = true;
            objects().save();
        }
        select(handler);
    } catch (const std::exception &error) {
        // An exception from finding, saving or selecting ends up here, so nothing escapes into the
        // sheet's callback. The error goes to both the log and the user.
        applicationLogger.error("failed to add scheme handler %{public}s. %{public}s", scheme.rawValue(), error);
        //: Error alert when adding a URL scheme handler fails; %@ is the underlying error description
        showAlert(this, localized("Failed to add scheme handler: %@", error));
    }
}
