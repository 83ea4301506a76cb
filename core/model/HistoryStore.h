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

/// The history's table. It can hold millions of rows, so items are read a page at a time and never kept. Every write
/// is one transaction and is followed by changed(). Failures are thrown.
class HistoryStore : public Observable {
public:
    explicit HistoryStore(Store &store) : m_store(store) {}

    /// Adds the items, and removes older ones with the same URL and those from before `oldestKept`, if that is valid.
    void record(const QList<HistoryItemPtr> &items, const QDateTime &oldestKept = {});
    /// Writes what has changed in these items. One that has been removed meanwhile stays removed, and one that is not
    /// recorded yet is left for record(), which writes it whole.
    void update(const QList<HistoryItemPtr> &items);
    void remove(const QList<HistoryItemPtr> &items);
    void removeOlderThan(const QDateTime &date);
    void removeAll();

    /// Newest first.
    QList<HistoryItemPtr> newest(int limit) const;
    QList<HistoryItemPtr> newestWebLinks(int limit) const;
    /// The newest whose text holds the words of `searchText` in their order, in any letter case, with or without
    /// accents. No character is a wildcard.
    QList<HistoryRow> search(const QString &searchText, int limit) const;
    /// Null when it has been removed.
    HistoryItemPtr find(qint64 id) const;

private:
    void write(const std::function<void()> &changes);
    void deleteOlderThan(const QDateTime &date);

    Store &m_store;
};
