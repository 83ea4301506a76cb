/*
 * Keeps the waiting requests and the queue of picks. A new request joins a waiting one or is
 * appended. A pick is queued and its request closed; when the last one closes, finishSelection()
 * has the window closed and then starts what was queued.
 */
#include "app/chooser/model/AppSelectionsViewModel.h"

#include "app/routing/History.h"
#include "app/routing/Open.h"
#include "core/model/PersistentContainer.h"

QList<OpenContextPtr> AppSelectionsViewModel::contexts() const {
    QList<OpenContextPtr> result;
    for (const AppSelectionPtr &selection : m_selections)
        result.append(selection->openContext());
    return result;
}

void AppSelectionsViewModel::append(const OpenContextPtr &context) {
    // Its last entry can have been deleted while the request waited.
    if (context->visibleApps().isEmpty())
        cancel(context->historyItems.values());
    else
        m_selections.append(std::make_shared<AppSelectionViewModel>(*this, context));
}

void AppSelectionsViewModel::addSelections(const OpenContextPtr &context) {
    const QList<OpenContextPtr> combined = OpenContext::merged(contexts() << context);
    // With two requests waiting, three after merging mean that the new one stands alone. Two mean
    // that it was joined to another, so the entries are built anew from the merged requests.
    if (combined.size() > m_selections.size()) {
        append(context);
    } else {
        m_selections.clear();
        for (const OpenContextPtr &remaining : combined)
            append(remaining);
    }
    Q_EMIT changed();
}

void AppSelectionsViewModel::enqueueDelayedOpen(const NadrixHandlerApp *app, const OpenContextPtr &context) {
    m_delayed.append({app, context});
}

void AppSelectionsViewModel::closeSelection(const OpenContext &context) {
    // The id is copied first, since the context may belong to the selection that is being removed.
    m_selections.removeIf([id = context.id](const auto &selection) { return selection->openContext()->id == id; });
    if (m_selections.isEmpty())
        finishSelection(Delayed::open);
    else
        Q_EMIT changed();
}

void AppSelectionsViewModel::finishSelection(Delayed delayed) {
    // Both lists are emptied before the window is asked to close, so a call that comes back here
    // through the window finds nothing to open or cancel twice.
    const QList<OpenContextPtr> unpicked = contexts();
    const QList<DelayedOpen> picks = std::exchange(m_delayed, {});
    m_selections.clear();
    if (onRequestClose)
        onRequestClose();
    Q_EMIT changed();

    for (const OpenContextPtr &context : unpicked)
        cancel(context->historyItems.values());
    for (const auto &[app, context] : picks) {
        // The application can have been deleted between the pick and this moment.
        if (delayed == Delayed::open && !app->isDeleted())
            startTask(open(app, context, &m_container.history()));
        else
            cancel(context->historyItems.values());
    }
}

void AppSelectionsViewModel::cancel(const QList<HistoryItemPtr> &items) {
    for (const HistoryItemPtr &item : items) {
        item->launchKind = "cancelled";
        // An item may already name the application that was picked, which in the end did not open
        // it.
        item->targetAppName = QString();
        item->targetAppBundleId = QString();
    }
    History::saveBackfill(m_container.history(), items);
}
