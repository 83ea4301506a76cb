#pragma once

#include "core/model/HistoryStore.h"
#include "platform/observation/Property.h"

#include <QTimer>

/// A line of the History list: an item, or the heading of its day.
struct HistoryLine {
    HistoryRow row;
    bool isDay = false;

    bool operator==(const HistoryLine &other) const { return row.id == other.row.id && isDay == other.isDay; }
};

/// The newest items that fit a search, as far as they have been asked for. It follows the store.
class HistoryList : public Observable {
public:
    static constexpr int pageSize = 100;

    explicit HistoryList(HistoryStore &store);

    State<QString> searchText;

    const QList<HistoryLine> &lines() const { return m_lines; }
    /// Reads further items, if there are any.
    void fetchMore();
    /// A failure is logged and leaves the list empty.
    void refresh();

    /// Those that still exist.
    QList<HistoryItemPtr> itemsOf(const QList<HistoryLine> &lines) const;
    /// Throws when the store fails.
    void remove(const QList<HistoryItemPtr> &items);

private:
    HistoryStore &m_store;
    QList<HistoryLine> m_lines;
    int m_limit = pageSize;
    bool m_hasMore = false;
    QTimer m_settling;
};
