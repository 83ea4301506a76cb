/*
 * Lets an attribute point at other objects of its context while it is stored and copied as
 * identifiers. Decoding looks each identifier up in the owner's context, so a copy into another
 * context points at that context's own objects. A to-one relation is a column of the owner's
 * table, a to-many relation a join table. Each relation registers with its owner, which is how
 * ObjectContext::remove() finds the references to drop or follow.
 */
#pragma once

#include "core/store/Attribute.h"
#include "core/store/ObjectContext.h"

/// What becomes of an object when the one that it refers to is removed.
enum class OnDelete { nullify, cascade };

/// The table of a to-many relation, with the names of its two columns.
struct JoinTable {
    const char *name;
    const char *ownerColumn;
    const char *targetColumn;
    std::string_view targetTable;
};

/// An attribute that refers to other objects of the same context.
class Relation {
public:
    virtual ~Relation() = default;

    /// The object without which the owner cannot exist, if any.
    virtual StoredObject *requiredTarget() const { return nullptr; }
    virtual void forget(StoredObject *removed) = 0;
    virtual const JoinTable *joinTable() const { return nullptr; }
    virtual AttributeBase &attribute() = 0;

protected:
    // The owner keeps this address, so a relation must stay where it was constructed, as a member
    // of its owner.
    explicit Relation(StoredObject *owner) { owner->m_relations.push_back(this); }
};

template <typename T>
class ToOne : public TrackedAttribute<T *>, public Relation {
public:
    ToOne(StoredObject *owner, const char *name, OnDelete rule)
        : TrackedAttribute<T *>(owner, name), Relation(owner), m_rule(rule) {}

    // A target from another context has to be translated with objectFor() first: remove() compares
    // pointers and would never match a foreign one.
    ToOne &operator=(T *target) {
        Q_ASSERT(!target || &target->context() == &this->owner().context());
        this->set(target);
        return *this;
    }

    // The database gets the same rule that remove() applies in memory. The table's name must be
    // null-terminated here, as only its data() is passed.
    QString columnType() const override {
        return QString("INTEGER REFERENCES %1(id) ON DELETE %2")
            .arg(T::table.data(), m_rule == OnDelete::cascade ? "CASCADE" : "SET NULL");
    }
    QVariant encoded() const override { return this->m_value ? this->m_value->objectID().id : QVariant(); }
    // NULL converts to identifier 0, which finds nothing as long as no object has it. The value is
    // assigned without set(), so the caller decides whether this counts as a change.
    void decode(const QVariant &value) override {
        this->m_value = this->owner().context().template find<T>({T::table, value.toLongLong()});
    }
    void copy(const AttributeBase &other) override { decode(other.encoded()); }

    // Null under nullify, so that remove() clears the reference instead of removing the owner.
    StoredObject *requiredTarget() const override { return m_rule == OnDelete::cascade ? this->m_value : nullptr; }
    void forget(StoredObject *removed) override {
        if (this->m_value == removed)
            this->set(nullptr);
    }
    AttributeBase &attribute() override { return *this; }

private:
    OnDelete m_rule;
};

/// A set of objects, read and assigned as a whole. A removed object leaves it.
template <typename T>
class ToMany : public TrackedAttribute<QSet<T *>>, public Relation {
public:
    ToMany(StoredObject *owner, const char *name, JoinTable table)
        : TrackedAttribute<QSet<T *>>(owner, name), Relation(owner), m_table(table) {}

    ToMany &operator=(QSet<T *> targets) {
        this->set(std::move(targets));
        return *this;
    }

    QString columnType() const override { return {}; }
    // The order of a set is arbitrary, so two encodings of equal sets may differ.
    QVariant encoded() const override {
        QVariantList ids;
        for (const T *target : this->m_value)
            ids.append(target->objectID().id);
        return ids;
    }
    // Identifiers that the context doesn't hold are left out silently.
    void decode(const QVariant &value) override {
        this->m_value.clear();
        for (const QVariant &id : value.toList()) {
            if (T *target = this->owner().context().template find<T>({T::table, id.toLongLong()}))
                this->m_value.insert(target);
        }
    }
    void copy(const AttributeBase &other) override { decode(other.encoded()); }

    // An object of another class, or one not in the set, leaves the value alone, so the owner
    // isn't marked as edited for nothing.
    void forget(StoredObject *removed) override {
        if (T *target = dynamic_cast<T *>(removed); target && this->m_value.contains(target))
            this->set(this->m_value - QSet<T *>{target});
    }
    const JoinTable *joinTable() const override { return &m_table; }
    AttributeBase &attribute() override { return *this; }

private:
    JoinTable m_table;
};
