/*
 * Runs the history table's SQL against the store and tells observers what changed. Each change
 * goes through write(), which clears m_lastChange, lets a callback alter rows and note what it
 * touched, and then emits changed(). Expiry is a chain of single timers, with m_expiresBefore
 * serving both as its limit and as the sign that it is running. Searches share one SELECT in
 * readRows() and differ just in the condition and order they append.
 */
#include "core/model/HistoryStore.h"

#include "core/store/Rows.h"
#include "core/store/Store.h"
#include "platform/log/Logger.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

constexpr Logger historyLogger{"NadrixHistoryItem"};
// Steers the piece size in expirePiece(). As elapsed() counts whole milliseconds, 0 doubles the
// piece, 1 or 2 keep it and 3 or more halve it, within 8 to expiryPiece.
constexpr qint64 expiryPieceMilliseconds = 2;
// A link takes several turns of the event loop, and should meet a piece in few of them.
constexpr int expiryPauseMilliseconds = 10;

// Called after write() has returned, so that a failed write leaves the attributes uncommitted.
void commit(const QList<HistoryItemPtr> &items) {
    for (const HistoryItemPtr &item : items)
        std::ranges::for_each(item->attributes(), &AttributeBase::commit);
}

QString escapeLikeWildcards(QString word) {
    // The backslash must be replaced first, or those put before % and _ would be doubled in turn.
    // 50%_a becomes 50\%\_a.
    return word.replace('\\', R"(\\)").replace('%', R"(\%)").replace('_', R"(\_)");
}

// Turns the gaps between words into wildcards: "a  b" gives %a%b%. An empty search gives %%, which
// matches any text.
QString historySearchPattern(const QString &searchText) {
    const QString words = escapeLikeWildcards(NadrixHistoryItem::foldedForSearch(searchText)).simplified();
    return '%' + QString(words).replace(' ', '%') + '%';
}

QList<HistoryItemPtr> readItems(SQLite::Statement row) {
    QList<HistoryItemPtr> items;
    while (row.executeStep())
        Rows::read(row, *items.emplaceBack(std::make_shared<NadrixHistoryItem>()));
    return items;
}

// The condition is pasted into the SQL, so values belong in `parameters`, in the order of its
// question marks. Rows without a searchText are matched by their urlRepresentation instead.
QList<HistoryRow> readRows(const SQLite::Database &database, const QString &pattern, const QString &condition,
                           QVariantList parameters) {
    const QString sql = R"(
        SELECT id, timestamp, day, urlRepresentation, launchKind, targetAppName, launchFailure FROM NadrixHistoryItem
        WHERE iif(searchText = '', urlRepresentation, searchText) LIKE ? ESCAPE '\' %1)";
    // The pattern's question mark comes before those of the condition.
    parameters.prepend(pattern);
    auto row = prepare(database, sql.arg(condition), parameters);
    const auto text = [&row](int column) { return columnValue(row.getColumn(column)).toString(); };
    QList<HistoryRow> rows;
    while (row.executeStep()) {
        const QDateTime timestamp = ColumnCoding<QDateTime>::decode(columnValue(row.getColumn(1)));
        // The column numbers follow the SELECT list, and the values follow the order of
        // HistoryRow's fields.
        rows.append({row.getColumn(0).getInt64(), timestamp, text(2), text(3), text(4), text(5), text(6)});
    }
    return rows;
}

} // namespace

void HistoryStore::write(const std::function<void()> &changes) {
    m_lastChange = {};
    try {
        m_store.write(Store::Durability::relaxed, changes);
    } catch (...) {
        // The ids noted before the failure tell only part of the story, so the record is widened
        // to everything. changed() is not emitted in this case.
        m_lastChange = {.isEverything = true};
        throw;
    }
    Q_EMIT changed();
}

void HistoryStore::record(const QList<HistoryItemPtr> &items) {
    write([&] {
        for (const HistoryItemPtr &item : items) {
            // Deleting before inserting keeps the new row out of the DELETE. If two items of one
            // call share a URL, the second replaces the first. Both the removed and the new ids
            // are noted, so that a list can drop one row and show the other.
            auto removed = prepare(m_store.database(), "DELETE FROM NadrixHistoryItem WHERE url = ? RETURNING id",
                                   {item->url.encoded()});
            while (removed.executeStep())
                m_lastChange.ids.append(removed.getColumn(0).getInt64());
            Rows(m_store.database()).insert(*item);
            m_lastChange.ids.append(item->objectID().id);
        }
    });
    commit(items);
}

void HistoryStore::update(const QList<HistoryItemPtr> &items) {
    QList<HistoryItemPtr> recorded = items;
    // An id of 0 marks an item that has no row yet. If no others are left, there is no transaction
    // and no changed().
    recorded.removeIf([](const HistoryItemPtr &item) { return item->objectID().id == 0; });
    if (recorded.isEmpty())
        return;
    write([&] {
        for (const HistoryItemPtr &item : recorded) {
            Rows(m_store.database()).update(*item);
            m_lastChange.ids.append(item->objectID().id);
        }
    });
    commit(recorded);
}

void HistoryStore::remove(const QList<HistoryItemPtr> &items) {
    write([&] {
        for (const HistoryItemPtr &item : items) {
            Rows(m_store.database()).remove(item->objectID());
            m_lastChange.ids.append(item->objectID().id);
        }
    });
}

// Takes everything in one transaction, unlike expire(). An item from exactly `date` stays.
void HistoryStore::removeOlderThan(const QDateTime &date) {
    write([&] { deleteOlderThan(date); });
}

void HistoryStore::removeAll() {
    write([&] {
        m_store.database().exec("DELETE FROM NadrixHistoryItem");
        m_lastChange.isEverything = true;
    });
}

void HistoryStore::expire(const QDateTime &date) {
    if (!date.isValid() || (m_expiresBefore.isValid() && date <= m_expiresBefore))
        return;
    // The exchange yields the previous limit, so a timer starts only if none was pending. With
    // Tuesday pending, a call for Monday is ignored, and one for Wednesday moves the limit without
    // starting a second chain.
    if (!std::exchange(m_expiresBefore, date).isValid())
        QTimer::singleShot(expiryPauseMilliseconds, this, &HistoryStore::expirePiece);
}

void HistoryStore::expirePiece() {
    if (!m_expiresBefore.isValid())
        return;
    const QVariant before = ColumnCoding<QDateTime>::encode(m_expiresBefore);
    // A copy, because the counts below must be compared with the LIMIT that the query used, while
    // m_expiryPieceSize may change before the last comparison.
    const int piece = m_expiryPieceSize;
    QElapsedTimer took;
    took.start();
    int removed = 0;
    try {
        // Most links find nothing to remove, and need not write for it. Even reading may fail, as the shared memory
        // of the log is written then.
        if (!queryValue(m_store.database(), "SELECT EXISTS (SELECT 1 FROM NadrixHistoryItem WHERE timestamp < ?)",
                        {before})
                 .toBool()) {
            m_expiresBefore = {};
            return;
        }
        write([&] {
            auto row = prepare(m_store.database(), R"(
                DELETE FROM NadrixHistoryItem WHERE id IN
                    (SELECT id FROM NadrixHistoryItem WHERE timestamp < ? ORDER BY timestamp LIMIT ?)
                RETURNING id, timestamp)",
                               {before, piece});
            // SQLite promises no order for RETURNING, so the newest time is found by comparing. An
            // invalid QDateTime sorts before the valid ones, so the first row sets it. With a
            // piece of 2 and rows from 5, 7 and 7, the 5 and one 7 go: removedBefore becomes 7 and
            // ids names the removed 7, as the other still exists.
            QDateTime newest;
            QList<qint64> asNew;
            for (; row.executeStep(); ++removed) {
                const QDateTime timestamp = ColumnCoding<QDateTime>::decode(columnValue(row.getColumn(1)));
                if (timestamp > newest)
                    asNew.clear();
                if (timestamp >= newest) {
                    newest = timestamp;
                    asNew.append(row.getColumn(0).getInt64());
                }
            }
            // All that is older than the newest one removed has gone, but of those as old only these.
            m_lastChange.removedBefore = removed < piece ? m_expiresBefore : newest;
            // After a short piece the limit itself covers all the removed rows, and ids stays
            // empty.
            if (removed == piece)
                m_lastChange.ids = asNew;
        });
    } catch (const std::exception &error) {
        // The event loop calls this method, so the exception must end here. Clearing the limit
        // lets the next expire() start a new chain.
        m_expiresBefore = {};
        historyLogger.error("failed to clean history. %{public}s", error);
        return;
    }
    // Each row of a piece costs a page or two of the URL's index, and a link that arrives meanwhile waits for it.
    if (took.elapsed() < expiryPieceMilliseconds / 2)
        m_expiryPieceSize = std::min(2 * piece, expiryPiece);
    else if (took.elapsed() > expiryPieceMilliseconds)
        m_expiryPieceSize = std::max(piece / 2, 8);
    // A short piece means that nothing older is left. A full one may have been the last, which the
    // EXISTS query finds out in the next turn.
    if (removed < piece)
        m_expiresBefore = {};
    else
        QTimer::singleShot(expiryPauseMilliseconds, this, &HistoryStore::expirePiece);
}

// Must run inside write(), which opens the transaction and clears m_lastChange beforehand.
void HistoryStore::deleteOlderThan(const QDateTime &date) {
    m_lastChange.removedBefore = date;
    const QVariant seconds = ColumnCoding<QDateTime>::encode(date);
    prepare(m_store.database(), "DELETE FROM NadrixHistoryItem WHERE timestamp < ?", {seconds}).exec();
}

QList<HistoryItemPtr> HistoryStore::newest(int limit) const {
    return readItems(prepare(m_store.database(),
                             "SELECT * FROM NadrixHistoryItem ORDER BY timestamp DESC, id DESC LIMIT ?", {limit}));
}

QList<HistoryRow> HistoryStore::search(const QString &searchText, int limit) const {
    const QString pattern = historySearchPattern(searchText);
    // Reading the table in its own order is faster than through the index. That counts when few rows fit.
    QList<HistoryRow> rows = readRows(m_store.database(), pattern, "ORDER BY id DESC LIMIT ?", {limit});
    // A full result may have left matches out, and the highest ids need not have the newest
    // timestamps, so the table is read again by time. With a limit of 100, 40 matches are complete
    // and need only sorting. The stable sort keeps the higher id first among equal times, as the
    // other queries do.
    if (rows.size() == limit)
        return readRows(m_store.database(), pattern, "ORDER BY timestamp DESC, id DESC LIMIT ?", {limit});
    std::ranges::stable_sort(rows, std::greater(), &HistoryRow::timestamp);
    return rows;
}

// Compares time and id as a pair. After (10, 5) come (10, 4) and (9, 8) but not (10, 6), so rows
// of the same time are neither repeated nor skipped between pages.
QList<HistoryRow> HistoryStore::search(const QString &searchText, const HistoryRow &after, int limit) const {
    return readRows(m_store.database(), historySearchPattern(searchText),
                    "AND (timestamp, id) < (?, ?) ORDER BY timestamp DESC, id DESC LIMIT ?",
                    {ColumnCoding<QDateTime>::encode(after.timestamp), after.id, limit});
}

QList<HistoryRow> HistoryStore::search(const QString &searchText, const QList<qint64> &ids) const {
    if (ids.isEmpty())
        return {};
    QVariantList parameters;
    for (const qint64 id : ids)
        parameters.append(id);
    // One question mark for each id: three ids give ?,?,?. Their number has to stay within
    // SQLite's limit on bound parameters, with the pattern taking one more.
    const QString among = QStringList(ids.size(), "?").join(',');
    return readRows(m_store.database(), historySearchPattern(searchText),
                    QString("AND id IN (%1) ORDER BY timestamp DESC, id DESC").arg(among), parameters);
}

HistoryItemPtr HistoryStore::find(qint64 id) const {
    return readItems(prepare(m_store.database(), "SELECT * FROM NadrixHistoryItem WHERE id = ?", {id})).value(0);
}

// The bound is inclusive, and the item's own row counts if it is recorded.
bool HistoryStore::hasSince(const NadrixHistoryItem &item, const QDateTime &since) const {
    auto row = prepare(m_store.database(), "SELECT 1 FROM NadrixHistoryItem WHERE url = ? AND timestamp >= ? LIMIT 1",
                       {item.url.encoded(), ColumnCoding<QDateTime>::encode(since)});
    return row.executeStep();
}

QList<HistoryItemPtr> HistoryStore::newestWebLinks(int limit) const {
    return readItems(prepare(m_store.database(), R"(
        SELECT * FROM NadrixHistoryItem WHERE urlRepresentation LIKE 'http%'
        ORDER BY timestamp DESC, id DESC LIMIT ?)",
                             {limit}));
}
