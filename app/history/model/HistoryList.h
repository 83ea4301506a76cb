#pragma once

#include "core/model/HistoryStore.h"
#include "platform/observation/Property.h"

#include <QTimer>

/// A line of the History list: an item, or the heading of its day.
struct HistoryLine {
    HistoryRow row;
    bool isDay = false;

    /// The same item, or the heading of the same day.
    bool operator==(const HistoryLine &other) const {
        return isDay == other.isDay && (isDay ? row.day == other.row.day : row.id == other.row.id);
    }
    /// An item's time is set once, when it is recorded; comparing times is slow.
    bool looksLike(const HistoryLine &other) const {
        return *this == other &&
               (isDay || (row.launchKind == other.row.launchKind && row.targetAppName == other.row.targetAppName &&
                                            row.launchFailure == other.row.launchFailure &&
                          row.urlRepresentation == other.row.urlRepresentation));
    }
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
    /// Reads only the items that the store's writes touched.
    void applyChanges();

    HistoryStore &m_store;
    HistoryChange m_changes;
    QList<HistoryLine> m_lines;
    int m_limit = pageSize;
    bool m_hasMore = false;
    QTimer m_settling;
};
