#include "core/store/StoreImport.h"

#include "core/store/Rows.h"
#include "core/store/Store.h"
#include "platform/text/Localized.h"
#include "platform/url/URL.h"

#include <QScopeGuard>
#include <QUuid>
#include <sqlite3.h>

namespace {

// Every name in the SQL below comes from the store's own schema, never from the other database. The other database's
// tables are read without their indexes, which could be made to disagree with them.

/// New identifiers follow the largest, so one near the end of the range would leave no room for another. This is far
/// beyond any store and far below that end.
constexpr qint64 largestIdentifier = qint64{1} << 53;

QStringList textColumn(SQLite::Statement statement) {
    QStringList texts;
    while (statement.executeStep())
        texts.append(statement.getColumn(0).getText());
    return texts;
}

/// What a column of each declared type may hold, one bit for each SQLite type.
int allowedTypes(const QString &declared) {
    const auto bit = [](int type) { return 1 << type; };
    if (declared == "INTEGER")
        return bit(SQLITE_INTEGER) | bit(SQLITE_NULL);
    if (declared == "REAL")
        return bit(SQLITE_FLOAT) | bit(SQLITE_INTEGER) | bit(SQLITE_NULL);
    if (declared == "TEXT")
        return bit(SQLITE_TEXT) | bit(SQLITE_NULL);
    return bit(SQLITE_BLOB) | bit(SQLITE_NULL);
}

class Importer {
public:
    Importer(Store &store, StoreImport::Identity identity) : m_store(store), m_database(store.database()) {
        if (identity == StoreImport::Identity::kept)
            requireLayout();
        m_tables = textColumn(prepare(m_database, "SELECT name FROM main.sqlite_schema WHERE type = 'table' AND "
                                                  "name GLOB 'Nadrix*' AND name != 'NadrixMetadata'"));
        for (const QString &table : m_tables) {
            requireTable(table);
            const qint64 used =
                queryValue(m_database, "SELECT seq FROM main.sqlite_sequence WHERE name = ?", {table}).toLongLong();
            m_offsets[table] = identity == StoreImport::Identity::merged ? used : 0;
        }
    }

    void copyTables() {
        for (const QString &table : m_tables)
            copyTable(table);
        mergeSchemeHandlers();
        // The transaction defers the check to its end, whose message would not say where.
        if (const QVariant table = queryValue(m_database, "PRAGMA main.foreign_key_check"); table.isValid()) {
            //: Reason why a database is not taken. %@ is the name of a table.
            throw Error(localized("The table %@ refers to a row that the file does not hold.", table.toString()));
        }
    }

    /// The name in object links, and the identifiers that the deleted objects had, so that none comes back.
    void keepIdentity() {
        if (isTable("sqlite_sequence"))
            keepSequences();
        if (!isTable("NadrixMetadata"))
            return;
        const QString uuid =
            queryValue(
                m_database,
                "SELECT value FROM source.NadrixMetadata NOT INDEXED WHERE key = 'uuid' AND typeof(value) = 'text'")
                .toString();
        if (!QUuid::fromString(uuid).isNull() && QUuid::fromString(uuid).toString(QUuid::WithoutBraces) == uuid)
            m_store.setMetadata("uuid", uuid);
    }

private:
    void keepSequences() {
        auto sequences =
            prepare(m_database, "SELECT name, seq FROM source.sqlite_sequence WHERE typeof(seq) = 'integer'");
        while (sequences.executeStep()) {
            const QString table = QString::fromUtf8(sequences.getColumn(0).getText());
            if (!m_tables.contains(table))
                continue;
            const qint64 seq = sequences.getColumn(1).getInt64();
            if (seq > largestIdentifier)
                throw identifierError(table);
            prepare(m_database, "UPDATE main.sqlite_sequence SET seq = max(seq, ?) WHERE name = ?", {seq, table})
                .exec();
            if (m_database.getChanges() == 0)
                prepare(m_database, "INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)", {table, seq}).exec();
        }
    }

    void requireLayout() const {
        const int version = queryValue(m_database, "PRAGMA source.user_version").toInt();
        if (version > m_store.model().schemaVersion)
            throw Error(localized("The file was written by a newer version of Nadrix."));
        if (version != m_store.model().schemaVersion)
            throw Error(localized("The file is not a Nadrix database."));
    }

    bool isTable(const QString &table) const {
        return queryValue(m_database, "SELECT type FROM source.sqlite_schema WHERE name = ?", {table}) == "table";
    }

    /// A view would run the other database's SQL, and pragma_table_info reads one like a table.
    void requireTable(const QString &table) const {
        if (!isTable(table)) {
            //: Reason why a database is not taken. %@ is the name of a table.
            throw Error(localized("The file is not a Nadrix database: it has no table %@.", table));
        }
    }

    QStringList columns(const QString &schema, const QString &table) const {
        return textColumn(prepare(m_database, "SELECT name FROM pragma_table_info(?, ?)", {table, schema}));
    }

    /// What each value of a column must be, and what it means when one is not.
    struct Check {
        QString column;
        std::function<bool(const SQLite::Column &value)> holds;
        Error error;
    };

    Check typeCheck(const QString &table, const QString &column) const {
        const QString declared =
            queryValue(m_database, "SELECT type FROM pragma_table_info(?, 'main') WHERE name = ?", {table, column})
                .toString();
        const int allowed = allowedTypes(declared);
        return {column, [allowed](const SQLite::Column &value) { return (allowed >> value.getType() & 1) != 0; },
                //: Reason why a database is not taken. The arguments are the names of a table and of its column.
                Error(localized("The table %@ holds a value of the wrong type in its column %@.", table, column))};
    }

    /// Rows of a kind that no entity has would never be read, yet could be referred to.
    Check kindCheck(const QString &table) const {
        QByteArrayList kinds;
        for (const Entity &entity : m_store.model().entities) {
            if (nameOf(entity.table) == table)
                kinds.append(QByteArray(entity.kind.data(), qsizetype(entity.kind.size())));
        }
        return {"kind",
                [kinds](const SQLite::Column &value) {
                    return value.isNull() || std::ranges::find(kinds, QByteArrayView(value.getText())) != kinds.end();
                },
                //: Reason why a database is not taken. %@ is the name of a table.
                Error(localized("The table %@ holds a row of an unknown kind.", table))};
    }

    static Check identifierCheck(const QString &table) {
        // A value of another type fails its type's check first.
        return {"id",
                [](const SQLite::Column &value) {
                    return value.getType() != SQLITE_INTEGER ||
                           (value.getInt64() >= 1 && value.getInt64() <= largestIdentifier);
                },
                identifierError(table)};
    }

    /// In one pass over the table, which may be large, and without an SQL function a value: that costs several times
    /// the copy. The first failing check of the first row that fails one is thrown.
    void requireAll(const QString &table, const QList<Check> &checks) const {
        QStringList columns;
        for (const Check &check : checks)
            columns.append('[' + check.column + ']');
        auto rows = prepare(m_database, QString("SELECT %1 FROM source.%2 NOT INDEXED").arg(columns.join(','), table));
        while (rows.executeStep()) {
            for (int index = 0; index < checks.size(); ++index) {
                if (!checks[index].holds(rows.getColumn(index)))
                    throw checks[index].error;
            }
        }
    }

    static Error identifierError(const QString &table) {
        //: Reason why a database is not taken. %@ is the name of a table.
        return Error(localized("The table %@ holds an identifier outside the range that Nadrix gives.", table));
    }

    void copyTable(const QString &table) {
        const QStringList present = columns("source", table);
        QStringList names, values;
        QList<Check> checks;
        for (const QString &column : columns("main", table)) {
            if (!present.contains(column))
                continue;
            checks.append(typeCheck(table, column));
            if (column == "kind")
                checks.append(kindCheck(table));
            if (column == "id")
                checks.append(identifierCheck(table));
            const QString sql = "SELECT \"table\" FROM pragma_foreign_key_list(?, 'main') WHERE \"from\" = ?";
            const QString target = column == "id" ? table : queryValue(m_database, sql, {table, column}).toString();
            names.append('[' + column + ']');
            values.append(target.isEmpty() ? names.last() : names.last() + " + " + QString::number(m_offsets[target]));
        }
        if (names.isEmpty())
            throw Error(localized("The file is not a Nadrix database."));
        requireAll(table, checks);
        // OR REPLACE gives a NULL the column's default.
        prepare(m_database, QString("INSERT OR REPLACE INTO main.%1 (%2) SELECT %3 FROM source.%1 NOT INDEXED")
                                .arg(table, names.join(','), values.join(',')))
            .exec();
    }

    /// A scheme has one handler; a second would never be found.
    void mergeSchemeHandlers() {
        m_database.exec("CREATE TEMP TABLE merged AS SELECT id, max(id) OVER (PARTITION BY scheme) AS kept "
                        "FROM main.NadrixHandler WHERE kind = 'scheme'");
        for (const char *table : {"NadrixHandlerApp", "NadrixHandlerRule"})
            prepare(m_database,
                    QString("UPDATE main.%1 SET handler = kept FROM merged WHERE handler = merged.id").arg(table))
                .exec();
        m_database.exec("DELETE FROM main.NadrixHandler WHERE id IN (SELECT id FROM merged WHERE id != kept)");
        m_database.exec("DROP TABLE merged");
    }

    Store &m_store;
    SQLite::Database &m_database;
    QStringList m_tables;
    QHash<QString, qint64> m_offsets;
};

} // namespace

void StoreImport::copy(const QString &path, Store &store, Identity identity, const std::function<void()> &alsoWrite) {
    SQLite::Database &database = store.database();
    // Whatever the other file's schema holds, none of its SQL may call more than plain functions.
    database.exec("PRAGMA trusted_schema = OFF");
    prepare(database, "ATTACH ? AS source", {URL::fromFilePath(path).absoluteString() + "?mode=ro"}).exec();
    const auto detach = qScopeGuard([&] { database.tryExec("DETACH source"); });
    store.write(Store::Durability::synced, [&] {
        Importer importer(store, identity);
        importer.copyTables();
        if (identity == Identity::kept)
            importer.keepIdentity();
        if (alsoWrite)
            alsoWrite();
    });
}
