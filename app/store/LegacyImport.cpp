#include "app/store/LegacyImport.h"

#include "core/store/Rows.h"
#include "core/store/Store.h"
#include "platform/text/Localized.h"
#include "platform/url/URL.h"

#include <QScopeGuard>

#include <sqlite3.h>

namespace {

constexpr int attempts = 4;
// Set with the imported rows, so that dying before the settings hear of it cannot import them twice.
const QString importedKey = "legacyImported";

QStringList textColumn(SQLite::Statement statement) {
    QStringList texts;
    while (statement.executeStep())
        texts.append(statement.getColumn(0).getText());
    return texts;
}

class Importer {
public:
    explicit Importer(SQLite::Database &database) : m_database(database) {}

    void copyTables() {
        const QStringList tables = textColumn(prepare(
            m_database,
            "SELECT name FROM main.sqlite_schema WHERE type = 'table' AND name GLOB 'Nadrix*' AND name != 'NadrixMetadata'"));
        // Identifiers are shifted past those that the store has used; in a new store they stay as they are.
        for (const QString &table : tables)
            m_offsets[table] =
                queryValue(m_database, "SELECT seq FROM main.sqlite_sequence WHERE name = ?", {table}).toLongLong();
        for (const QString &table : tables)
            copyTable(table);
        mergeSchemeHandlers();
    }

private:
    QStringList columns(const QString &schema, const QString &table) const {
        return textColumn(prepare(m_database, "SELECT name FROM pragma_table_info(?, ?)", {table, schema}));
    }

    void copyTable(const QString &table) {
        const QStringList present = columns("legacy", table);
        QStringList names, values;
        for (const QString &column : columns("main", table)) {
            if (!present.contains(column))
                continue;
            const QString sql = "SELECT \"table\" FROM pragma_foreign_key_list(?, 'main') WHERE \"from\" = ?";
            const QString target = column == "id" ? table : queryValue(m_database, sql, {table, column}).toString();
            names.append('[' + column + ']');
            values.append(target.isEmpty() ? names.last() : names.last() + " + " + QString::number(m_offsets[target]));
        }
        if (names.isEmpty())
            throw Error(localized("The file is not a Nadrix database."));
        // OR REPLACE gives a NULL the column's default.
        prepare(m_database, QString("INSERT OR REPLACE INTO main.%1 (%2) SELECT %3 FROM legacy.%1")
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

    SQLite::Database &m_database;
    QHash<QString, qint64> m_offsets;
};

void importFrom(const QString &path, Store &store) {
    SQLite::Database &database = store.database();
    prepare(database, "ATTACH ? AS legacy", {URL::fromFilePath(path).absoluteString() + "?mode=ro"}).exec();
    const auto detach = qScopeGuard([&] { database.tryExec("DETACH legacy"); });
    store.write(Store::Durability::synced, [&] {
        Importer(database).copyTables();
        store.setMetadata(importedKey, "1");
    });
}

} // namespace

void LegacyImport::run(const QString &path, Store &store) {
    for (int attempt = 1; store.metadata(importedKey).isEmpty(); ++attempt) {
        try {
            importFrom(path, store);
        } catch (const SQLite::Exception &error) {
            // Each attempt has already waited for the lock.
            if (error.getErrorCode() != SQLITE_BUSY || attempt == attempts)
                throw;
        }
    }
}
