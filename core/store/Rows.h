#pragma once

#include "core/store/StoredObject.h"

#include <QVariant>
#include <SQLiteCpp/SQLiteCpp.h>

QString nameOf(std::string_view table);

/// A prepared statement with its parameters bound in order.
SQLite::Statement prepare(const SQLite::Database &database, const QString &sql, const QVariantList &parameters = {});
QVariant columnValue(const SQLite::Column &column);
/// The first column of the first row; invalid when there is none.
QVariant queryValue(const SQLite::Database &database, const QString &sql, const QVariantList &parameters = {});

/// Turns objects into rows and back. The SQL is made of entity and attribute names alone; values are always bound.
class Rows {
public:
    explicit Rows(SQLite::Database &database) : m_database(database) {}

    /// Creates the tables of these entities.
    void createTables(const std::vector<Entity> &entities) const;
    void addColumn(std::string_view table, const AttributeBase &attribute) const;

    /// Fills the object that `objectFor` gives for each row's identifier.
    void readAll(const Entity &entity, const std::function<StoredObject &(qint64 id)> &objectFor) const;
    /// Fills an object from the current row of a "SELECT *". Attributes without a column keep their initial value.
    static void read(SQLite::Statement &row, StoredObject &object);

    /// An object without an identifier gets one.
    void insert(StoredObject &object) const;
    /// Writes the attributes that have changed.
    void update(const StoredObject &object) const;
    /// Writes one attribute that has a column.
    void update(const StoredObject &object, const AttributeBase &attribute) const;
    void remove(ObjectID id) const;

private:
    void writeColumns(const StoredObject &object, const std::vector<const AttributeBase *> &attributes) const;
    void writeJoinTables(const StoredObject &object) const;

    SQLite::Database &m_database;
};
