/*
 * Edits the list of shortener domains in the child context of a SavingSheet, so additions,
 * renames, removals and imports are stored only by Save. New entries start blank and get their
 * domain through rename(), which normalizes it and refuses duplicates. Entries still blank at the
 * end are dropped by prepareSave().
 */
#include "app/handlers/page/ShortenerListEditSheet.h"

#include "app/routing/Shorteners.h"
#include "platform/text/Collation.h"
#include "platform/text/Localized.h"
#include "ui/theme/Alerts.h"

#include <QTimer>

ShortenerListEditSheet::ShortenerListEditSheet(QWidget *parent, ObjectContext &objects)
    : SavingSheet(parent, "shortenersSheet", localized("Domains"), {640, 480}, objects) {
    QWidget *add = symbolButton(
        "shorteners.add", localized("Add domain…"), [this] { addDomain(); }, "plus");
    QWidget *known =
        plainButton("importShorteners", localized("Import known domains"), [this] { importKnownDomains(); }, {});
    setHelp(
        known,
        localized(
            "Nadrix imports known domains on first launch, but if you have modified the list, you can re-import them."));
    // The editor asks items() for its rows again on each reload, so the context stays the only
    // place that holds the list.
    m_editor = new ListEditor<NadrixURLShortener *>(
        *childContext(),
        {
            .name = "shorteners",
            .title = localized("Domains"),
            .items = [this] { return items(); },
            .describe = [](const NadrixURLShortener *item) { return ListItem{.title = item->domain()}; },
            .addButton = add,
            .accessory = known,
            .rename = [this](NadrixURLShortener *item, const QString &domain) { rename(item, domain); },
            .remove = [this](const Items &removed) { removeItems(removed); },
            .visibleRows = 0,
        });

    auto *title = new Label({}, TextStyle::headline);
    // The count in the heading follows the child context and therefore includes changes that are
    // not saved yet.
    childContext()->observe(title,
                            [this, title] { title->setText(localized("Domains (%lld)", m_editor->items().size())); });
    form().add(new Section, 1).header(title).fill(m_editor);
}

ShortenerListEditSheet::Items ShortenerListEditSheet::items() const {
    return sortedByName(childContext()->fetch<NadrixURLShortener>(),
                        [](const NadrixURLShortener *item) { return item->domain(); });
}

void ShortenerListEditSheet::prepareSave() {
    for (NadrixURLShortener *item : childContext()->fetch<NadrixURLShortener>()) {
        // Covers rows that were added and never filled in, and those whose text was cleared. The
        // sheet has given up the focus before this runs, so a domain still being typed has arrived
        // by then.
        if (item->domain().trimmed().isEmpty())
            childContext()->remove(item);
    }
}

void ShortenerListEditSheet::rename(NadrixURLShortener *item, const QString &domain) {
    const QString normalized = Shorteners::normalizedDomain(domain);
    // Both sides are normalized, since stored domains may be spelled differently. The item itself
    // is left out, or confirming a row unchanged would count as a duplicate.
    const auto isTaken = [&](const NadrixURLShortener *other) {
        return other != item && Shorteners::normalizedDomain(other->domain()) == normalized;
    };
    // A blank domain passes even when another row is blank.
    if (!normalized.isEmpty() && !childContext()->fetch<NadrixURLShortener>(isTaken).isEmpty()) {
        //: Alert when a shortener domain is typed that the list already holds. The argument is the domain.
        showAlert(this, localized("%@ is already in the list.", normalized));
        // The row shows the text that it had.
        QTimer::singleShot(0, m_editor, [this] { m_editor->reload(); });
        return;
    }
    item->domain = normalized;
}

void ShortenerListEditSheet::addDomain() {
    // Ends an open edit before the list is rebuilt, so that its text goes to its own row.
    m_editor->list().finishRenaming();
    auto *item = childContext()->insert<NadrixURLShortener>();
    m_editor->reload();
    // The list is sorted, so the new item's row has to be looked up after the reload and cannot be
    // taken to be the last.
    m_editor->list().beginRenaming(int(m_editor->items().indexOf(item)));
}

void ShortenerListEditSheet::removeItems(const Items &removed) {
    for (NadrixURLShortener *item : removed)
        childContext()->remove(item);
}

void ShortenerListEditSheet::importKnownDomains() {
    // A domain that is still being typed joins the list first, so that the import sees it.
    m_editor->list().finishRenaming();
    //: Alert title after importing known URL shortener domains; %lld is the number of domains imported
    showNotice(this, localized("Imported %lld domains", Shorteners::addDefaults(*childContext())));
}
