#pragma once

#include "core/model/HistoryStore.h"
#include "platform/observation/Property.h"
#include "ui/list/ListSplice.h"

#include <QTimer>

#include <deque>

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
               (isDay ||
                (row.launchKind == other.row.launchKind && row.targetAppName == other.row.targetAppName &&
                 row.launchFailure == other.row.launchFailure && row.urlRepresentation == other.row.urlRepresentation));
    }
};

/// The newest items that fit a search, as far as they have been asked for. It follows the store.
class HistoryList : public Observable {
public:
    static constexpr int pageSize = 100;
    /// How many newer items the list takes in while it is read below its top.
    static constexpr int mostArrivingBelowTop = 10 * pageSize;

    explicit HistoryList(HistoryStore &store);

    State<QString> searchText;

    QList<HistoryLine> lines() const { return {m_lines.begin(), m_lines.end()}; }
    /// How the lines changed since this was last asked, if only some did.
    std::optional<QList<ListSplice<HistoryLine>>> takeSplices() { return std::exchange(m_splices, std::nullopt); }
    /// Reads further items, if there are any.
    void fetchMore();
    /// A failure is logged and leaves the list empty.
    void refresh();

    /// Whether the reader is at the top. There, new items push out the oldest that were read, so that the list stays
    /// as long as what was asked for; elsewhere it keeps them, since the reader may be looking at them, and takes in
    /// only so many newer ones: the rest are read once the reader is back at the top.
    void setReadsNewest(bool isReading);

    /// Those that still exist.
    QList<HistoryItemPtr> itemsOf(const QList<HistoryLine> &lines) const;
    /// Throws when the store fails.
    void remove(const QList<HistoryItemPtr> &items);

private:
    /// Reads only the items that the store's writes touched.
    void applyChanges();
    /// Below the top, takes out the new items that are more than the list takes in there, unread.
    void leaveOutArrivals(QList<qint64> &ids);
    /// Where the item goes, or stands: the first line that is not newer. A day's heading holds its first item's row.
    qsizetype placeOf(const HistoryRow &row) const;
    void insertLine(const HistoryRow &row);
    void removeLine(qsizetype index);
    void splice(qsizetype first, qsizetype removed, QList<HistoryLine> inserted);
    void keepToLimit();

    HistoryStore &m_store;
    HistoryChange m_changes;
    /// A long list changes at its top, and a deque takes that without moving the rest.
    std::deque<HistoryLine> m_lines;
    std::optional<QList<ListSplice<HistoryLine>>> m_splices;
    int m_limit = pageSize;
    /// Lines that are items, not headings.
    qsizetype m_itemCount = 0;
    bool m_hasMore = false;
    bool m_readsNewest = true;
    /// Newer items taken in, and whether some were left out, since the reader left the top.
    int m_arrivedBelowTop = 0;
    bool m_missesNewest = false;
    QTimer m_settling;
};
