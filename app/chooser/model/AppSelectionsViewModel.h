#pragma once

#include "app/chooser/model/AppSelectionViewModel.h"

class PersistentContainer;

/// The requests that wait for the user's choice. Picks are queued, and opened only when the chooser has closed, since
/// the first application to come up would take the focus and so dismiss the rest.
class AppSelectionsViewModel : public Observable {
public:
    struct DelayedOpen {
        const NadrixHandlerApp *app;
        OpenContextPtr ctx;
    };
    enum class Delayed { open, drop };

    explicit AppSelectionsViewModel(PersistentContainer &container) : m_container(container) {}

    std::function<void()> onRequestClose;

    PersistentContainer &container() const { return m_container; }
    const QList<AppSelectionPtr> &selections() const { return m_selections; }
    /// The request that is shown: the newest that remains. Null when there is none.
    AppSelectionPtr selectedViewModel() const { return m_selections.value(m_selections.size() - 1); }

    /// The request joins one that is already waiting, if it can.
    void addSelections(const OpenContextPtr &context);
    void enqueueDelayedOpen(const NadrixHandlerApp *app, const OpenContextPtr &context);
    /// Finishes the chooser when no other request is left.
    void closeSelection(const OpenContext &context);
    /// Closes the window. Whatever is not opened is marked as cancelled in the history.
    void finishSelection(Delayed delayed);

    /// Records that these links were not opened.
    void cancel(const QList<HistoryItemPtr> &items);

private:
    QList<OpenContextPtr> contexts() const;
    void append(const OpenContextPtr &context);

    PersistentContainer &m_container;
    QList<DelayedOpen> m_delayed;
    QList<AppSelectionPtr> m_selections;
};
