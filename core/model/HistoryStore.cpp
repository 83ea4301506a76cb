#include "core/model/HistoryStore.h"

#include "core/store/Rows.h"
#include "core/store/Store.h"

namespace {

void commit(const QList<HistoryItemPtr> &items) {
    for (const HistoryItemPtr &item : items)
        std::ranges::for_each(item->attributes(), &AttributeBase::commit);
}

QString escapeLikeWildcards(QString word) {
    return word.replace('\\', R"(\\)").replace('%', R"(\%)").replace('_', R"(\_)");
}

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

QList<HistoryRow> readRows(const SQLite::Database &database, const QString &pattern, const QString &order, int limit) {
    const QString sql = R"(
        SELECT id, timestamp, day, urlRepresentation, launchKind, targetAppName, launchFailure FROM NadrixHistoryItem
        WHERE iif(searchText = '', urlRepresentation, searchText) LIKE ? ESCAPE '\' ORDER BY %1 LIMIT ?)";
    auto row = prepare(database, sql.arg(order), {pattern, limit});
    const auto text = [&row](int column) { return columnValue(row.getColumn(column)).toString(); };
    QList<HistoryRow> rows;
    while (row.executeStep()) {
        const QDateTime timestamp = ColumnCoding<QDateTime>::decode(columnValue(row.getColumn(1)));
        rows.append({row.getColumn(0).getInt64(), timestamp, text(2), text(3), text(4), text(5), text(6)});
    }
    return rows;
}

} // namespace

void HistoryStore::write(const std::function<void()> &changes) {
    m_store.write(Store::Durability::relaxed, changes);
    Q_EMIT changed();
}

void HistoryStore::record(const QList<HistoryItemPtr> &items, const QDateTime &oldestKept) {
    write([&] {
        for (const HistoryItemPtr &item : items) {
            prepare(m_store.database(), "DELETE FROM NadrixHistoryItem WHERE url = ?", {item->url.encoded()}).exec();
            Rows(m_store.database()).insert(*item);
        }
        if (oldestKept.isValid())
            deleteOlderThan(oldestKept);
    });
    commit(items);
}

void HistoryStore::update(const QList<HistoryItemPtr> &items) {
    QList<HistoryItemPtr> recorded = items;
    recorded.removeIf([](const HistoryItemPtr &item) { return item->objectID().id == 0; });
    if (recorded.isEmpty())
        return;
    write([&] {
        for (const HistoryItemPtr &item : recorded)
            Rows(m_store.database()).update(*item);
    });
    commit(recorded);
}

void HistoryStore::remove(const QList<HistoryItemPtr> &items) {
    write([&] {
        for (const HistoryItemPtr &item : items)
            Rows(m_store.database()).remove(item->objectID());
    });
}

void HistoryStore::removeOlderThan(const QDateTime &date) {
    write([&] { deleteOlderThan(date); });
}

void HistoryStore::removeAll() {
    write([&] { m_store.database().exec("DELETE FROM NadrixHistoryItem"); });
}

void HistoryStore::deleteOlderThan(const QDateTime &date) {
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
    QList<HistoryRow> rows = readRows(m_store.database(), pattern, "id DESC", limit);
    if (rows.size() == limit)
        return readRows(m_store.database(), pattern, "timestamp DESC, id DESC", limit);
    std::ranges::stable_sort(rows, std::greater(), &HistoryRow::timestamp);
    return rows;
}

HistoryItemPtr HistoryStore::find(qint64 id) const {
    return readItems(prepare(m_store.database(), "SELECT * FROM NadrixHistoryItem WHERE id = ?", {id})).value(0);
}

QList<HistoryItemPtr> HistoryStore::newestWebLinks(int limit) const {
    return readItems(prepare(m_store.database(), R"(
        SELECT * FROM NadrixHistoryItem WHERE urlRepresentation LIKE 'http%'
        ORDER BY timestamp DESC, id DESC LIMIT ?)",
                             {limit}));
}
