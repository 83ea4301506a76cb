#pragma once

#include "core/model/NadrixHistoryItem.h"

class Store;

/// As much of an item as a list shows.
struct HistoryRow {
    qint64 id = 0;
    QDateTime timestamp;
    QString day;
    QString urlRepresentation;
    QString launchKind;
    QString targetAppName;
    QString launchFailure;
};

/// What one write touched, so that a long list need not read itself again.
struct HistoryChange {
    /// Items written or removed.
    QList<qint64> ids;
    /// Items older than this have been removed, if it is valid.
    QDateTime removedBefore;
    /// Anything may have changed.
    bool isEverything = false;
};

/// The history's table. It can hold millions of rows, so items are read a page at a time and never kept. Every write
/// is one transaction and is followed by changed(), during which lastChange() tells what it touched. Failures are
/// thrown.
class HistoryStore : public Observable {
public:
    explicit HistoryStore(Store &store) : m_store(store) {}

    /// Adds the items and removes older ones with the same URL.
    void record(const QList<HistoryItemPtr> &items);
    /// Writes what has changed in these items. One that has been removed meanwhile stays removed, and one that is not
    /// recorded yet is left for record(), which writes it whole.
    void update(const QList<HistoryItemPtr> &items);
    void remove(const QList<HistoryItemPtr> &items);
    void removeOlderThan(const QDateTime &date);
    void removeAll();
    /// Removes the items from before `date` a piece at a time, oldest first, each piece a write of its own in a later
    /// turn of the event loop: after a long break there may be a million, and no link should wait for them. A later
    /// date widens what goes. A failure is logged and ends it until the next call.
    void expire(const QDateTime &date);
    bool isExpiring() const { return m_expiresBefore.isValid(); }

    /// The most that one write of expire() removes; it takes fewer when they take long.
    static constexpr int expiryPiece = 1000;

    /// Newest first.
    QList<HistoryItemPtr> newest(int limit) const;
    QList<HistoryItemPtr> newestWebLinks(int limit) const;
    /// The newest whose text holds the words of `searchText` in their order, in any letter case, with or without
    /// accents. No character is a wildcard.
    QList<HistoryRow> search(const QString &searchText, int limit) const;
    /// The next ones after this row, in the same order.
    QList<HistoryRow> search(const QString &searchText, const HistoryRow &after, int limit) const;
    /// Those of these that exist and fit the search, newest first.
    QList<HistoryRow> search(const QString &searchText, const QList<qint64> &ids) const;
    /// Null when it has been removed.
    HistoryItemPtr find(qint64 id) const;
    /// Whether the item's link has a row from that moment on.
    bool hasSince(const NadrixHistoryItem &item, const QDateTime &since) const;

    const HistoryChange &lastChange() const { return m_lastChange; }

private:
    void write(const std::function<void()> &changes);
    void deleteOlderThan(const QDateTime &date);
    void expirePiece();

    Store &m_store;
    HistoryChange m_lastChange;
    /// Invalid unless expire() has more to do.
    QDateTime m_expiresBefore;
    int m_expiryPieceSize = 64;
};
