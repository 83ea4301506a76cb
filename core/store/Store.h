#pragma once

#include "core/store/StoredObject.h"

#include <map>
#include <optional>

namespace SQLite {
class Database;
}

/// What a store holds.
struct EntityModel {
    int schemaVersion;
    /// Kept in memory by contexts. The target of a relation stands before the entity that refers to it.
    std::vector<Entity> entities;
    /// Too many for a context; they are read from SQL as needed.
    std::vector<Entity> pagedEntities;
    std::vector<const char *> indexes;
    /// Columns that came after a file of this schema version may have been written, as table and attribute name. A
    /// file may lack them; a writable store adds them when it opens.
    std::vector<std::pair<std::string_view, std::string_view>> laterColumns;
};

/// An open SQLite database with the tables of a model. Failures are thrown.
class Store {
public:
    enum class Access { readOnly, readWrite };
    enum class Durability {
        /// On the disk when write() returns.
        synced,
        /// Safe when the program dies, but a power cut may take the last writes.
        relaxed
    };

    /// Gives a sound store or throws, in which case the file is as it was. With write access, a missing or empty file
    /// becomes a new store, and a file that there is no room to open for writing is read as it lies until a write
    /// finds room.
    static std::unique_ptr<Store> open(const QString &path, const EntityModel &model, Access access);
    static std::unique_ptr<Store> inMemory(const EntityModel &model);
    ~Store();

    const EntityModel &model() const { return m_model; }
    /// Empty for a store in memory.
    const QString &path() const { return m_path; }
    SQLite::Database &database() const { return *m_database; }

    /// Runs `changes` as one transaction.
    void write(Durability durability, const std::function<void()> &changes);
    /// Whether a failed write failed because the file cannot be written now (immutable, write-protected, a full disk,
    /// held by another program), so that the same write may succeed later.
    bool cannotWrite(const std::exception &error) const;

    /// Facts about the store itself; empty when the key is not set.
    QString metadata(const QString &key) const;
    void setMetadata(const QString &key, const QString &value);

    /// An identifier that no object of the table ever had, also while the file cannot be read.
    qint64 reserveID(std::string_view table);

    QString uriRepresentation(ObjectID id) const;
    /// None for a text that is no object URI of this store. The object itself need not exist.
    std::optional<ObjectID> objectIDForURI(const QString &uri) const;

private:
    /// `location`: where SQLite opens it, when that is other than `path`.
    Store(const QString &path, const EntityModel &model, int flags, const QString &location = {});

    void setUp(bool writes);
    void becomeWritable();
    void createSchema();
    void verify();
    void addLaterColumns();
    bool hasColumn(std::string_view table, std::string_view column) const;
    qint64 storedSequence(std::string_view table) const;

    const EntityModel &m_model;
    QString m_path;
    QString m_uuid;
    std::unique_ptr<SQLite::Database> m_database;
    std::map<std::string_view, qint64> m_reservedIDs;
    bool m_waitsForRoom = false;
};
