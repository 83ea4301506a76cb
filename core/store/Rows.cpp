/*
 * Turns objects into SQL and back by walking the attributes and relations that each object
 * reports, without knowing its class. Plain attributes and to-one relations are columns found by
 * name; relations with a join table are set apart by columnsOf() and handled as pairs of
 * identifiers. Statements are built by prepare(), and values come back through columnValue().
 * Nothing here opens a transaction, so a caller that needs several writes to succeed together must
 * hold one.
 */
#include "core/store/Rows.h"

#include "core/store/Relation.h"

namespace {

// Quoting lets an attribute bear the name of an SQL keyword, such as order.
QString quoted(const char *column) {
    return '"' + QString(column) + '"';
}

/// The column's default is the attribute's initial value.
QString columnDefinition(const AttributeBase &attribute) {
    const QString definition = quoted(attribute.name()) + ' ' + attribute.columnType();
    const QVariant initial = attribute.encoded();
    // Without an initial value, as for a reference to nothing, the column may be NULL and has no
    // default.
    if (!initial.isValid())
        return definition;
    const bool isText = initial.typeId() == QMetaType::QString;
    return definition + " NOT NULL DEFAULT " + (isText ? '\'' + initial.toString() + '\'' : initial.toString());
}

// Removing either object takes only the pair with it, not the object at the other end. The primary
// key over both columns keeps a pair from being stored twice.
QString joinTableDefinition(const JoinTable &join, std::string_view ownerTable) {
    return QString("CREATE TABLE %1 (\n  %2 INTEGER NOT NULL REFERENCES %3(id) ON DELETE CASCADE,\n"
                   "  %4 INTEGER NOT NULL REFERENCES %5(id) ON DELETE CASCADE,\n  PRIMARY KEY (%2, %4)\n)")
        .arg(join.name, join.ownerColumn, nameOf(ownerTable), join.targetColumn, nameOf(join.targetTable));
}

// Erases from a copy, so the object's own list keeps its relations.
std::vector<AttributeBase *> columnsOf(const StoredObject &object) {
    std::vector<AttributeBase *> columns = object.attributes();
    for (Relation *relation : object.relations()) {
        if (relation->joinTable())
            std::erase(columns, &relation->attribute());
    }
    return columns;
}

} // namespace

QString nameOf(std::string_view table) {
    return QString::fromLatin1(table.data(), qsizetype(table.size()));
}

// Parameters are bound in list order, starting at 1, and the statement is returned without having
// run. bind() copies text and bytes, so the temporaries may go before it does.
SQLite::Statement prepare(const SQLite::Database &database, const QString &sql, const QVariantList &parameters) {
    SQLite::Statement statement(database, sql.toStdString());
    for (int index = 1; const QVariant &value : parameters) {
        if (!value.isValid()) {
            statement.bind(index++);
        } else if (value.typeId() == QMetaType::QString) {
            statement.bind(index++, value.toString().toStdString());
        } else if (value.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            statement.bind(index++, bytes.constData(), int(bytes.size()));
        } else if (value.typeId() == QMetaType::Double) {
            statement.bind(index++, value.toDouble());
        } else {
            // Whatever is left is stored as an integer, true as 1. A type that cannot be converted
            // to a number would end up as 0, so such an attribute must encode itself as text or
            // bytes.
            statement.bind(index++, int64_t(value.toLongLong()));
        }
    }
    return statement;
}

// Goes by the type of the stored value, not the declared type of the column.
QVariant columnValue(const SQLite::Column &column) {
    if (column.isInteger())
        return qint64(column.getInt64());
    if (column.isFloat())
        return column.getDouble();
    if (column.isNull())
        return {};
    const bool isText = column.isText();
    // The pointer is fetched before the length is asked for, the order in which SQLite keeps the
    // two in agreement.
    const auto *bytes = static_cast<const char *>(column.getBlob());
    return isText ? QVariant(QString::fromUtf8(bytes, column.getBytes())) : QByteArray(bytes, column.getBytes());
}

// No row and a NULL in the first column both give an invalid value, so a caller cannot tell them
// apart.
QVariant queryValue(const SQLite::Database &database, const QString &sql, const QVariantList &parameters) {
    SQLite::Statement statement = prepare(database, sql, parameters);
    return statement.executeStep() ? columnValue(statement.getColumn(0)) : QVariant();
}

// Entities may share a table, so all columns are gathered before any such table is created. With
// two kinds in one table, the first adds id and then kind. The second adds id again, finds more
// than one column and skips kind; removeDuplicates() then drops the second id and every shared
// column with an identical definition.
void Rows::createTables(const std::vector<Entity> &entities) const {
    std::map<std::string_view, QStringList> tables;
    for (const Entity &entity : entities) {
        QStringList &columns = tables[entity.table];
        columns.append("id INTEGER PRIMARY KEY AUTOINCREMENT");
        if (!entity.kind.empty() && columns.size() == 1)
            columns.append("kind TEXT NOT NULL DEFAULT '" + nameOf(entity.kind) + '\'');
        const auto prototype = entity.make();
        for (const AttributeBase *attribute : columnsOf(*prototype))
            columns.append(columnDefinition(*attribute));
        columns.removeDuplicates();
        for (const Relation *relation : prototype->relations()) {
            // May run before the tables it refers to exist, because SQLite doesn't look for them
            // when it creates a reference.
            if (const JoinTable *join = relation->joinTable())
                prepare(m_database, joinTableDefinition(*join, entity.table)).exec();
        }
    }
    for (const auto &[table, columns] : tables)
        prepare(m_database, "CREATE TABLE " + nameOf(table) + " (\n  " + columns.join(",\n  ") + "\n)").exec();
}

// Existing rows take the column's default. SQLite accepts a new NOT NULL column only with a
// default other than NULL, which columnDefinition() supplies.
void Rows::addColumn(std::string_view table, const AttributeBase &attribute) const {
    prepare(m_database, "ALTER TABLE " + nameOf(table) + " ADD COLUMN " + columnDefinition(attribute)).exec();
}

// `objectFor` must return an object that already belongs to its context, because decoding a
// relation looks its targets up there. The prototype serves only to list the relations.
void Rows::readAll(const Entity &entity, const std::function<StoredObject &(qint64)> &objectFor) const {
    const auto prototype = entity.make();
    // By relation and owner.
    std::map<std::string_view, QHash<qint64, QVariantList>> joined;
    for (const Relation *relation : prototype->relations()) {
        const JoinTable *join = relation->joinTable();
        if (!join)
            continue;
        // Each join table is read once rather than once per object. The pairs (1, 7), (1, 9) and
        // (2, 7) become the lists 7, 9 for owner 1 and 7 for owner 2.
        auto pairs = prepare(m_database,
                             QString("SELECT %1, %2 FROM %3").arg(join->ownerColumn, join->targetColumn, join->name));
        while (pairs.executeStep())
            joined[join->name][pairs.getColumn(0).getInt64()].append(columnValue(pairs.getColumn(1)));
    }

    const QString condition = entity.kind.empty() ? QString() : " WHERE kind = '" + nameOf(entity.kind) + '\'';
    auto row = prepare(m_database, "SELECT * FROM " + nameOf(entity.table) + condition);
    while (row.executeStep()) {
        StoredObject &object = objectFor(row.getColumn("id").getInt64());
        read(row, object);
        for (Relation *relation : object.relations()) {
            if (const JoinTable *join = relation->joinTable()) {
                // An owner without pairs gets an empty list and so an empty set.
                relation->attribute().decode(joined[join->name].value(object.m_id));
                relation->attribute().commit();
            }
        }
    }
}

void Rows::read(SQLite::Statement &row, StoredObject &object) {
    object.m_id = row.getColumn("id").getInt64();
    for (AttributeBase *attribute : columnsOf(object)) {
        int index = 0;
        // When the column is missing, the attribute keeps the value it was made with.
        try {
            index = row.getColumnIndex(attribute->name());
        } catch (const SQLite::Exception &) {
            // A file that has not yet had its later columns added.
            continue;
        }
        attribute->decode(columnValue(row.getColumn(index)));
        // What was just read is the baseline, not an edit.
        attribute->commit();
    }
}

// Writes every column, changed or not. An object with identifier 0 passes NULL, and SQLite chooses
// the number.
void Rows::insert(StoredObject &object) const {
    QStringList names{"id"};
    QVariantList values{object.m_id ? QVariant(object.m_id) : QVariant()};
    if (!object.entity().kind.empty()) {
        names.append("kind");
        values.append(nameOf(object.entity().kind));
    }
    for (const AttributeBase *attribute : columnsOf(object)) {
        names.append(quoted(attribute->name()));
        values.append(attribute->encoded());
    }
    const QString placeholders = QStringList(names.size(), "?").join(',');
    const QString table = nameOf(object.entity().table);
    prepare(m_database, QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(','), placeholders), values)
        .exec();
    // Taken before the join tables are written: they need the identifier, and their own inserts
    // would replace the last row number.
    object.m_id = m_database.getLastInsertRowid();
    writeJoinTables(object);
}

// Only changed columns are written, so a row keeps what another program stored in the others.
void Rows::update(const StoredObject &object) const {
    std::vector<const AttributeBase *> changed;
    for (const AttributeBase *attribute : columnsOf(object)) {
        if (attribute->hasChanges())
            changed.push_back(attribute);
    }
    writeColumns(object, changed);
    writeJoinTables(object);
}

void Rows::update(const StoredObject &object, const AttributeBase &attribute) const {
    // A to-many relation has no column and cannot be written this way.
    Q_ASSERT(std::ranges::count(columnsOf(object), &attribute) == 1);
    writeColumns(object, {&attribute});
}

void Rows::writeColumns(const StoredObject &object, const std::vector<const AttributeBase *> &attributes) const {
    // Happens when only a to-many relation has changed; an UPDATE without assignments would not be
    // valid SQL.
    if (attributes.empty())
        return;
    QStringList assignments;
    QVariantList values;
    for (const AttributeBase *attribute : attributes) {
        assignments.append(quoted(attribute->name()) + " = ?");
        values.append(attribute->encoded());
    }
    const QString table = nameOf(object.entity().table);
    // The identifier is appended last, to match the final placeholder after those of the
    // assignments.
    prepare(m_database, "UPDATE " + table + " SET " + assignments.join(',') + " WHERE id = ?", values << object.m_id)
        .exec();
}

// Pairs in join tables and dependent rows are left to the ON DELETE rules of the table
// definitions.
void Rows::remove(ObjectID id) const {
    prepare(m_database, "DELETE FROM " + nameOf(id.table) + " WHERE id = ?", {id.id}).exec();
}

// A changed set is replaced as a whole: going from 7, 9 to 9, 11 deletes both pairs and inserts
// two. The object must have its final identifier by now.
void Rows::writeJoinTables(const StoredObject &object) const {
    for (Relation *relation : object.relations()) {
        const JoinTable *join = relation->joinTable();
        if (!join || !relation->attribute().hasChanges())
            continue;
        prepare(m_database, QString("DELETE FROM %1 WHERE %2 = ?").arg(join->name, join->ownerColumn), {object.m_id})
            .exec();
        const QString sql =
            QString("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(join->name, join->ownerColumn, join->targetColumn);
        for (const QVariant &target : relation->attribute().encoded().toList())
            prepare(m_database, sql, {object.m_id, target}).exec();
    }
}
