#pragma once

#include "platform/observation/Observable.h"

#include <memory>
#include <string_view>
#include <vector>

class AttributeBase;
class ObjectContext;
class Relation;
class StoredObject;

/// Names one object in every context of its store.
struct ObjectID {
    std::string_view table;
    qint64 id = 0;

    auto operator<=>(const ObjectID &) const = default;
};

/// One class of stored objects. Classes that share a table are told apart by its column "kind".
struct Entity {
    std::string_view table;
    std::string_view kind;
    std::unique_ptr<StoredObject> (*make)();

    template <typename T>
    static Entity of() {
        return {T::table, T::kind, []() -> std::unique_ptr<StoredObject> { return std::make_unique<T>(); }};
    }
};

/// The base of the entities. A subclass names its `table` and declares each attribute once, as a member; columns,
/// copying and change signals follow from that.
///
/// An object of a context stays in memory for as long as that context does, also after it was removed. So a plain
/// pointer is safe to keep; ask isDeleted() after a wait.
class StoredObject : public Observable {
public:
    static constexpr std::string_view kind{};

    ObjectID objectID() const { return {m_entity.table, m_id}; }
    /// How the object is named outside the store: "x-nadrix-store://<the store's UUID>/<table>/<id>".
    QString uriRepresentation() const;
    ObjectContext &context() const;
    bool isDeleted() const { return m_isDeleted; }

    const Entity &entity() const { return m_entity; }
    const std::vector<AttributeBase *> &attributes() const { return m_attributes; }
    const std::vector<Relation *> &relations() const { return m_relations; }

protected:
    explicit StoredObject(Entity entity) : m_entity(entity) {}

    /// For attributes that follow from another. Runs before observers hear of the change.
    virtual void attributeChanged(const AttributeBase &) {}

private:
    friend class AttributeBase;
    friend class ObjectContext;
    friend class Relation;
    friend class Rows;

    Entity m_entity;
    qint64 m_id = 0;
    ObjectContext *m_context = nullptr;
    std::vector<AttributeBase *> m_attributes;
    std::vector<Relation *> m_relations;
    bool m_isDeleted = false;
    /// Whether the parent of the context, a context or the store, holds this object.
    bool m_existsInParent = false;
};
