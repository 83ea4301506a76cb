/*
 * Lays out a window with a toolbar, a history list and an inspector, and keeps the three in step.
 * The list draws HistoryLine values from m_items, while actions need the stored items, so
 * selectedItems() translates the selection whenever something is opened, copied or deleted.
 * Changes of the selection or of the model lead to updateInspector(), which rebuilds the inspector
 * only if the selected lines look different. Scrolling feeds back into the model, which fetches
 * more lines near the end.
 */
#include "app/history/HistoryView.h"

#include "app/history/model/HistoryTexts.h"
#include "app/history/model/Reopen.h"
#include "platform/pasteboard/Pasteboard.h"
#include "platform/text/Localized.h"
#include "ui/share/ShareMenu.h"
#include "ui/sheet/SaveFailure.h"
#include "ui/sheet/Sheet.h"
#include "ui/theme/Symbols.h"

#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>

namespace {

ListItem historyItemView(const HistoryLine &line) {
    const HistoryRow &row = line.row;
    // A day line is a heading and uses only the day; the other fields of its row are not read.
    if (line.isDay)
        return {.title = row.day, .isHeader = true};
    ListItem item{.title = row.urlRepresentation,
                  .leadingMarks = {{NadrixHistoryItem::timestampTime(row.timestamp)}},
                  .help = row.urlRepresentation};
    const QString help = launchKindHelp(row.launchKind, row.launchFailure);
    // Name, failure and cancellation are tested in the same order as in the inspector, so the two
    // agree on the outcome. An item with none of them gets no trailing mark.
    if (!row.targetAppName.isEmpty())
        item.trailingMarks = {{row.targetAppName,
                               symbol(outcomeSymbol(row.launchKind, row.launchFailure), Tone::secondary),
                               Tone::secondary, help}};
    else if (!row.launchFailure.isEmpty())
        item.trailingMarks = {
            {localized("Not opened"), symbol("exclamationmark.triangle", Tone::warning), Tone::secondary, help}};
    else if (row.launchKind == "cancelled")
        item.trailingMarks = {{localized("Not launched"), symbol("xmark.circle", Tone::tertiary), Tone::tertiary}};
    return item;
}

// Items without a URL are skipped, so the result can be shorter than the selection, or empty.
QList<URL> urlsOf(const QList<HistoryItemPtr> &items) {
    QList<URL> urls;
    for (const HistoryItemPtr &item : items) {
        if (item->url())
            urls.append(*item->url());
    }
    return urls;
}

} // namespace

// m_items is declared first in the class because makeList(), the initialiser of m_list, already
// uses it. Moving it below m_list would hand the editor a model that is not yet constructed.
HistoryView::HistoryView(HistoryStore &history, ConfigurationManager &settings) : m_items(history) {
    setWindowTitle(localized("Nadrix History"));
    // Closing deletes the window, so it has to be created with new and no pointer to it may be
    // used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(fittedToScreen(*this, {800, 600}));
    resize(fittedToScreen(*this, {1000, 640}));

    Label *notStored =
        (new Label(localized("History is stored within the app. You can change that in the application settings."),
                   TextStyle::body, Tone::secondary))
            ->wrapping()
            ->centered();
    auto *columns = new QSplitter;
    columns->setChildrenCollapsible(false);
    columns->addWidget(card(vstack({m_list, notStored}), {1, 1, 1, 1}));
    columns->addWidget(m_inspector);
    columns->setStretchFactor(0, 1);
    columns->setSizes({width() - 360, 360});
    layOut(this, Qt::Vertical, {makeToolbar(settings.historyShowInspector), expanding(columns)}, 10, {12, 10, 12, 12});

    // The conditions below keep references into `settings`, which must outlive the window. The two
    // tests are opposites, so either the list or the note is shown, never both.
    const auto &period = settings.storeHistoryLogPeriod;
    showWhen(m_list, {period, [&period] { return period() != StoreHistoryPeriod::never; }});
    showWhen(notStored, {period, [&period] { return period() == StoreHistoryPeriod::never; }});
    showWhen(m_inspector, settings.historyShowInspector);
    connect(&m_list->list(), &ItemList::selectedRowsChanged, this, &HistoryView::updateInspector);
    // The selected link may have been waiting in the chooser.
    connect(&m_items, &Observable::changed, this, &HistoryView::updateInspector);

    new QShortcut(QKeySequence::Close, this, this, &QWidget::close);
    // Captures the window itself, which is also the shortcut's parent, so the shortcut goes when
    // the window does.
    new QShortcut(QKeySequence::Refresh, this, this, [this] { m_items.refresh(); });
    orderTabsByLayout(this);
}

ListEditor<HistoryLine> *HistoryView::makeList() {
    // m_list is not assigned until this method returns. Code that runs here must use `editor`, and
    // the callbacks that go through selectedItems() may run only later. They ignore the lines they
    // are given and read the current selection instead.
    auto *editor = new ListEditor<HistoryLine>(
        m_items, {
                     .name = "historyItems",
                     .title = localized("History"),
                     .items = [this] { return m_items.lines(); },
                     .describe = historyItemView,
                     .isAlike = &HistoryLine::looksLike,
                     .takeSplices = [this] { return m_items.takeSplices(); },
                     .edit = [this](const HistoryLine &) { openHistoryItems(selectedItems()); },
                     .remove = [this](const QList<HistoryLine> &) { deleteHistoryItems(selectedItems()); },
                     .menu = [this](QMenu &menu, const QList<HistoryLine> &) { fillMenu(menu); },
                     .visibleRows = 0,
                 });
    const QScrollBar *bar = editor->list().verticalScrollBar();
    const auto fetchNearTheEnd = [this, bar] {
        // Fetches when less than one page is left. With a page step of 500 and a maximum of 2000,
        // the value 1600 leaves 400 and fetches, while 1500 leaves exactly 500 and does not. At
        // the top, the value 0 never fetches, even if the list is short.
        if (bar->value() > 0 && bar->maximum() - bar->value() < bar->pageStep())
            m_items.fetchMore();
    };
    // Queued, so that the fetch runs after the scroll bar has finished its change, as new lines
    // may alter its range. The positions are read when the call runs, not when the signal was
    // sent.
    connect(bar, &QScrollBar::valueChanged, this, fetchNearTheEnd, Qt::QueuedConnection);
    // Not queued: the model learns at once whether the list stands at its very top.
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) { m_items.setReadsNewest(value == 0); });
    connect(&m_items.searchText, &Observable::changed, &editor->list(), &ItemList::scrollToTop);
    // An empty history needs no words, but a search that finds nothing should say so.
    connect(&m_items.searchText, &Observable::changed, &editor->list(), [this, editor] {
        const QString search = m_items.searchText();
        //: Shown in the History list when the search finds no link. The argument is the search text.
        editor->list().setEmptyText(search.isEmpty() ? QString() : localized("No links match “%@”.", search));
    });
    const auto copy = [this] { Pasteboard::copy(urlsOf(selectedItems())); };
    // Works only while the list itself has the focus, so the copy keys keep their usual meaning in
    // the search field.
    new QShortcut(QKeySequence::Copy, &editor->list(), this, copy, Qt::WidgetShortcut);
    return editor;
}

QWidget *HistoryView::makeToolbar(Setting<bool> &showInspector) {
    QLineEdit *search = searchField("search", localized("Search"), m_items.searchText);
    search->setMinimumWidth(360);
    new QShortcut(QKeySequence::Find, this, search, [search] { search->setFocus(Qt::ShortcutFocusReason); });

    QToolButton *details = plainButton(
        "details", localized("Details"), [&showInspector] { showInspector = !showInspector(); }, "sidebar.right");
    details->setCheckable(true);
    setHelp(details, localized("Show routing details for the selected row"));
    // The check mark follows the setting, so it is also right when the setting changes by other
    // means than this button.
    showInspector.observe(details, [details, &showInspector] { details->setChecked(showInspector()); });
    return hstack({flexibleSpace, search, expanding(hstack({flexibleSpace, details}))});
}

void HistoryView::fillMenu(QMenu &menu) {
    // Taken once and copied into the actions, so they apply to what was selected when the menu was
    // filled, even if the selection changes while it is open.
    const QList<HistoryItemPtr> items = selectedItems();
    //: History context menu action (verb): open the selected links or files.
    addItem(
        menu, localized("Open"), [items] { openHistoryItems(items); }, symbol("arrow.up.square"));
    menu.addSeparator();
    addItem(
        menu, localized("Copy to clipboard"), [items] { Pasteboard::copy(urlsOf(items)); }, symbol("clipboard"));
    menu.addMenu(new ShareMenu(urlsOf(items), &menu));
    menu.addSeparator();
    addItem(
        menu, localized("Delete"), [this, items] { deleteHistoryItems(items); }, symbol("trash", Tone::error))
        ->setToolTip(localized("Delete selected history"));
}

void HistoryView::updateInspector() {
    const QList<HistoryLine> selection = m_list->selection();
    // Links keep arriving, and building the inspector anew for each of them would only churn memory.
    if (m_inspected && std::ranges::equal(*m_inspected, selection, &HistoryLine::looksLike))
        return;
    // Empty until the first call, which therefore always builds the inspector. After that, an
    // empty selection following an empty one counts as equal and changes nothing.
    m_inspected = selection;
    // value(0) gives null if the model finds no item for the line, and the inspector then shows
    // its "No selection" page.
    m_inspector->setSelection(selection.size(), selection.size() == 1 ? m_items.itemsOf(selection).value(0) : nullptr);
}

QList<HistoryItemPtr> HistoryView::selectedItems() const {
    return m_items.itemsOf(m_list->selection());
}

void HistoryView::deleteHistoryItems(const QList<HistoryItemPtr> &items) {
    // `items` was gathered beforehand, so clearing the selection does not shorten it. The list
    // lets go of the lines before their items are removed; if the removal fails, the selection
    // stays cleared.
    m_list->select({});
    try {
        m_items.remove(items);
    } catch (const std::exception &error) {
        //: Error alert when deleting history items fails.
        FailureReport{applicationLogger, "failed to save context after deleting history items. %{public}s",
                      localized("Failed to delete item.")}
            .show(this, error);
    }
}
