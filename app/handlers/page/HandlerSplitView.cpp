/*
 * Keeps a sidebar, the selected handler and its page in step. A click goes through showPage(),
 * which swaps the page; a change in the context or in a listed handler goes through reload(),
 * which rebuilds the rows and restores the selection. m_handlers runs parallel to the sidebar's
 * items and translates between row and handler. The placeholder is page 0 of the stack, so a
 * subclass has to call setPlaceholder() before the first page is made.
 */
#include "app/handlers/page/HandlerSplitView.h"

#include "app/handlers/page/HandlerPage.h"
#include "app/routing/DefaultApplication.h"
#include "core/store/ObjectContext.h"
#include "platform/text/Localized.h"
#include "ui/controls/Stack.h"
#include "ui/theme/Alerts.h"
#include "ui/theme/Symbols.h"

#include <QScopedValueRollback>
#include <QStackedWidget>

SidebarRow SidebarRow::of(NadrixHandler *handler, ListItem item, const QString &warning) {
    if (!warning.isEmpty())
        item.trailingMarks.append({.icon = symbol("exclamationmark.triangle.fill", Tone::warning), .help = warning});
    return {item, handler};
}

HandlerSplitView::HandlerSplitView(ObjectContext &objects, const QString &name, const QString &title, int narrowest,
                                   int widest)
    : m_objects(objects),
      m_sidebar(named(new ItemList(ItemList::Look::sidebar), name, title)),
      m_detail(new QStackedWidget) {
    QWidget *side = hstack({expanding(hstack({m_sidebar}, 0, {4, 2, 4, 4})), divider(Qt::Vertical)}, 0);
    side->setMinimumWidth(narrowest);
    side->setMaximumWidth(widest);
    m_detail->setMinimumWidth(400);
    addWidget(side);
    addWidget(m_detail);
    setChildrenCollapsible(false);
    // The divider is the line; the handle keeps an invisible grip.
    setHandleWidth(0);
    setSizes({200, 440});

    m_sidebar->onRemove = [this] { askToDelete(m_selected); };
    m_sidebar->buildMenu = [this](QMenu &menu) {
        fillMenu(menu, m_selected);
        // Captures the handler by value, so the entry deletes the one for which the menu was built
        // even if the selection has moved on.
        addItem(
            menu, localized("Delete"), [this, handler = m_selected] { askToDelete(handler); }, symbol("trash"));
    };
    connect(m_sidebar, &ItemList::selectedRowsChanged, this, [this] {
        // Without a selection the row is -1, for which value() gives null, and showPage(null)
        // brings up the placeholder.
        if (!m_isReloading)
            showPage(m_handlers.value(m_sidebar->selectedRows().value(0, -1)));
    });
    connect(&objects, &Observable::changed, this, &HandlerSplitView::reload);
    whenDefaultsMayHaveChanged(this, [this] { refreshDefaultStates(); });
}

void HandlerSplitView::select(NadrixHandler *handler) {
    // The page comes first because reload() marks the row of m_selected.
    showPage(handler);
    reload();
}

void HandlerSplitView::setPlaceholder(const QString &symbolName, const QString &text,
                                      const QList<ListButton> &buttons) {
    QList<StackItem> controls;
    for (const ListButton &entry : buttons)
        controls.append(button("placeholder." + entry.name, entry.title, entry.action, entry.symbolName));
    m_detail->addWidget(placeholder(symbolName, text, {}, hstack(controls)));
}

void HandlerSplitView::deleteAfterAsking(NadrixHandler *handler, const QString &question,
                                         const FailureReport &failure) {
    askToConfirm(this, question, {}, localized("Delete"), [=, this] {
        // The removed object is still used after the save, here and by isDeleted() in reload(), so
        // remove() must not free it at once. The defaults are given back only when the save went
        // through.
        m_objects.remove(handler);
        if (saveOrReport(this, m_objects, failure))
            giveBackDefaults(m_objects, *handler);
    });
}

void HandlerSplitView::showEvent(QShowEvent *event) {
    // Coming back from another workspace is no new visit.
    if (!event->spontaneous())
        select(firstSelection());
}

void HandlerSplitView::reload() {
    // Nothing is lost by skipping this while hidden, since showEvent() selects anew and thereby
    // reloads.
    if (!isVisible())
        return;
    if (m_selected && m_selected->isDeleted())
        showPage(nullptr);

    // Filling the list and selecting a row can signal a new selection. The flag keeps that from
    // being taken for a click and replacing the page.
    const QScopedValueRollback reloading(m_isReloading, true);
    QList<ListItem> items;
    m_handlers.clear();
    for (const auto &[item, handler] : rows()) {
        items.append(item);
        m_handlers.append(handler);
        // The default state is not stored, so the context does not announce it.
        if (handler) {
            // Unique, because each reload meets the same handlers again and would otherwise add
            // another connection. Queued, so that a change announced during refreshDefaultStates()
            // does not clear m_handlers in the middle of its loop.
            connect(handler, &Observable::changed, this, &HandlerSplitView::reload,
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        }
    }
    m_sidebar->setItems(items);
    // Null must not be looked up, because headers and buttons hold null as well: in {null, A, B}
    // it would select row 0, the header. A selected handler without a row gives -1 and clears the
    // selection.
    const int row = m_selected ? int(m_handlers.indexOf(m_selected)) : -1;
    m_sidebar->selectRows(row < 0 ? QList<int>() : QList{row});
}

void HandlerSplitView::showPage(NadrixHandler *handler) {
    // Choosing the same handler again keeps its page, along with whatever state the page has.
    if (std::exchange(m_selected, handler) == handler)
        return;
    QWidget *former = std::exchange(m_page, handler ? makePage(handler) : nullptr);
    m_detail->setCurrentIndex(m_page ? m_detail->addWidget(m_page) : 0);
    // Deleted later, as the call may come from a control on that very page.
    if (former)
        former->deleteLater();
}

void HandlerSplitView::refreshDefaultStates() {
    for (const NadrixHandler *handler : std::as_const(m_handlers)) {
        // The page sees to its own.
        if (handler && handler != m_selected)
            refreshIsDefault(m_objects, handler->objectID());
    }
}
