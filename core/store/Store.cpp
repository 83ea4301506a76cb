#include "core/store/Store.h"

#include "core/store/Attribute.h"
#include "core/store/GuardedFiles.h"
#include "core/store/Rows.h"
#include "platform/text/Localized.h"

#include <QFileInfo>
#include <QUrl>
#include <QUuid>

#include <sqlite3.h>

namespace {

// Short, because the window waits meanwhile; only another writer can cause it.
constexpr int busyTimeoutMilliseconds = 250;
// Checking every page of a larger file would delay the link that started the program.
constexpr qint64 largestFullyCheckedSize = 8 << 20;

void setCheckpointOnClose(const SQLite::Database &database, bool enabled) {
    sqlite3_db_config(database.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, int(!enabled), nullptr);
}

std::unique_ptr<SQLite::Database> openDatabase(const QString &path, int flags) {
    return std::make_unique<SQLite::Database>(path.isEmpty() ? ":memory:" : QFile::encodeName(path).constData(),
                                              flags | SQLite::OPEN_URI, busyTimeoutMilliseconds, guardedFileSystem());
}

/// The file as it is, read without the files of the write-ahead log, which need room on the disk to be made.
QString withoutLog(const QString &path) {
    return QUrl::fromLocalFile(path).toEncoded() + "?immutable=1";
}

bool lacksRoom(const SQLite::Exception &error) {
    const int code = error.getErrorCode() & 0xff;
    return code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_CANTOPEN;
}

} // namespace

Store::Store(const QString &path, const EntityModel &model, int flags, const QString &location)
    : m_model(model), m_path(path), m_database(openDatabase(location.isEmpty() ? path : location, flags)) {
    // Until the file has proved sound, not even closing it may write to it.
    setCheckpointOnClose(*m_database, false);
    m_database->exec("PRAGMA foreign_keys = ON");
}

Store::~Store() = default;

std::unique_ptr<Store> Store::open(const QString &path, const EntityModel &model, Access access) {
    const bool writes = access == Access::readWrite;
    // Only then does the file alone hold everything.
    const bool hasNoLog = QFileInfo(path + "-wal").size() == 0 && QFileInfo(path).size() > 0;
    try {
        std::unique_ptr<Store> store(
            new Store(path, model, writes ? SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE : SQLite::OPEN_READONLY));
        store->setUp(writes);
        return store;
    } catch (const SQLite::Exception &error) {
        // No other process writes the file while this one may, so it can be read as it lies until there is room.
        if (!writes || !hasNoLog || !lacksRoom(error))
            throw;
        std::unique_ptr<Store> store(new Store(path, model, SQLite::OPEN_READONLY, withoutLog(path)));
        store->setUp(false);
        store->m_waitsForRoom = true;
        return store;
    }
}

void Store::setUp(bool writes) {
    SQLite::Database &database = *m_database;
    // SQLite quietly settles for reading, and every link would then fail at its history item.
    if (writes && sqlite3_db_readonly(database.getHandle(), "main"))
        throw Error(localized("The file is write-protected."));
    // SQLite takes a file that was cut down to almost nothing for a new one.
    if (QFileInfo(m_path).size() % 512 != 0)
        throw Error(localized("The file is damaged."));
    const bool isBlank = queryValue(database, "SELECT count(*) FROM sqlite_schema").toInt() == 0 &&
                         queryValue(database, "PRAGMA user_version").toInt() == 0;
    if (writes && isBlank) {
        database.exec("PRAGMA journal_mode = WAL");
        createSchema();
    }
    verify();
    if (writes) {
        addLaterColumns();
        // A copy that was made elsewhere may be in another mode.
        database.exec("PRAGMA journal_mode = WAL");
        setCheckpointOnClose(database, true);
    }
}

void Store::becomeWritable() {
    std::unique_ptr<SQLite::Database> reading = std::exchange(m_database, openDatabase(m_path, SQLite::OPEN_READWRITE));
    setCheckpointOnClose(*m_database, false);
    m_database->exec("PRAGMA foreign_keys = ON");
    try {
        setUp(true);
    } catch (...) {
        m_database = std::move(reading);
        throw;
    }
    m_waitsForRoom = false;
}

std::unique_ptr<Store> Store::inMemory(const EntityModel &model) {
    std::unique_ptr<Store> store(new Store({}, model, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE));
    store->createSchema();
    return store;
}

void Store::createSchema() {
    m_uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    write(Durability::synced, [this] {
        const Rows rows(*m_database);
        rows.createTables(m_model.entities);
        rows.createTables(m_model.pagedEntities);
        for (const char *index : m_model.indexes)
            m_database->exec(index);
        m_database->exec("CREATE TABLE NadrixMetadata (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
        setMetadata("uuid", m_uuid);
        m_database->exec("PRAGMA user_version = " + std::to_string(m_model.schemaVersion));
    });
}

void Store::verify() {
    const int version = queryValue(*m_database, "PRAGMA user_version").toInt();
    if (version > m_model.schemaVersion)
        throw Error(localized("The file was written by a newer version of Nadrix."));
    if (version != m_model.schemaVersion)
        throw Error(localized("The file is not a Nadrix database."));

    const qint64 size = QFileInfo(m_path).size();
    if (size % queryValue(*m_database, "PRAGMA page_size").toInt() != 0 ||
        (size <= largestFullyCheckedSize && queryValue(*m_database, "PRAGMA quick_check(1)") != "ok"))
        throw Error(localized("The file is damaged."));

    for (const auto *entities : {&m_model.entities, &m_model.pagedEntities}) {
        for (const Entity &entity : *entities) {
            // Fails for a missing table or column.
            QStringList columns{"id"};
            const auto prototype = entity.make();
            for (const AttributeBase *attribute : prototype->attributes()) {
                const std::pair<std::string_view, std::string_view> column{entity.table, attribute->name()};
                if (std::ranges::find(m_model.laterColumns, column) != m_model.laterColumns.end())
                    continue;
                if (!attribute->columnType().isEmpty())
                    columns.append('[' + QString(attribute->name()) + ']');
            }
            queryValue(
                *m_database,
                QString("SELECT %1 FROM %2 ORDER BY id DESC LIMIT 1").arg(columns.join(','), nameOf(entity.table)));
        }
    }
    m_uuid = metadata("uuid");
    // So that objects can be added while the file cannot even be read.
    for (const Entity &entity : m_model.entities)
        m_reservedIDs[entity.table] = std::max(m_reservedIDs[entity.table], storedSequence(entity.table));
}

void Store::addLaterColumns() {
    for (const auto &[table, column] : m_model.laterColumns) {
        if (hasColumn(table, column))
            continue;
        for (const auto *entities : {&m_model.entities, &m_model.pagedEntities}) {
            const auto entity = std::ranges::find(*entities, table, &Entity::table);
            if (entity == entities->end())
                continue;
            const auto prototype = entity->make();
            const auto attribute = std::ranges::find(prototype->attributes(), column, &AttributeBase::name);
            write(Durability::synced, [&] { Rows(*m_database).addColumn(table, **attribute); });
            break;
        }
    }
}

bool Store::hasColumn(std::string_view table, std::string_view column) const {
    return queryValue(*m_database, "SELECT count(*) FROM pragma_table_info(?) WHERE name = ?",
                      {nameOf(table), nameOf(column)})
               .toInt() > 0;
}

void Store::write(Durability durability, const std::function<void()> &changes) {
    if (m_waitsForRoom)
        becomeWritable();
    m_database->exec(durability == Durability::synced ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
    SQLite::Transaction transaction(*m_database, SQLite::TransactionBehavior::IMMEDIATE);
    // Rows may be written in any order.
    m_database->exec("PRAGMA defer_foreign_keys = ON");
    changes();
    transaction.commit();
}

bool Store::cannotWrite(const std::exception &error) const {
    if (m_waitsForRoom)
        return true;
    const auto *failure = dynamic_cast<const SQLite::Exception *>(&error);
    if (!failure)
        return false;
    switch (failure->getErrorCode() & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PERM:
        return true;
    default:
        return false;
    }
}

QString Store::metadata(const QString &key) const {
    return queryValue(*m_database, "SELECT value FROM NadrixMetadata WHERE key = ?", {key}).toString();
}

void Store::setMetadata(const QString &key, const QString &value) {
    prepare(*m_database, "INSERT OR REPLACE INTO NadrixMetadata VALUES (?, ?)", {key, value}).exec();
}

qint64 Store::reserveID(std::string_view table) {
    qint64 &reserved = m_reservedIDs[table];
    try {
        reserved = std::max(reserved, storedSequence(table));
    } catch (const std::exception &error) {
        // Even reading writes to the shared memory of the log, and no other program adds objects meanwhile.
        if (!cannotWrite(error))
            throw;
    }
    return ++reserved;
}

qint64 Store::storedSequence(std::string_view table) const {
    return queryValue(*m_database, "SELECT seq FROM sqlite_sequence WHERE name = ?", {nameOf(table)}).toLongLong();
}

QString Store::uriRepresentation(ObjectID id) const {
    return QString("x-nadrix-store://%1/%2/%3").arg(m_uuid, nameOf(id.table), QString::number(id.id));
}

std::optional<ObjectID> Store::objectIDForURI(const QString &uri) const {
    for (const Entity &entity : m_model.entities) {
        const ObjectID id{entity.table, uri.section('/', -1).toLongLong()};
        if (uriRepresentation(id) == uri)
            return id;
    }
    return std::nullopt;
}
