#pragma once

#include "core/store/ColumnCoding.h"
#include "core/store/StoredObject.h"
#include "platform/observation/Property.h"

/// An attribute as contexts and the store see it, whatever its type.
class AttributeBase {
public:
    virtual ~AttributeBase() = default;

    const char *name() const { return m_name; }

    /// The SQL type with its constraints; empty for an attribute that has a table of its own.
    virtual QString columnType() const = 0;
    virtual QVariant encoded() const = 0;
    /// These two set the value without telling anyone. `other` is the same attribute in another context.
    virtual void decode(const QVariant &value) = 0;
    virtual void copy(const AttributeBase &other) = 0;

    virtual bool hasChanges() const = 0;
    virtual void commit() = 0;
    virtual void revert() = 0;

protected:
    friend class ObjectContext;

    AttributeBase(StoredObject *owner, const char *name);

    StoredObject &owner() const { return *m_owner; }
    void announceChange();

private:
    StoredObject *m_owner;
    const char *m_name;
};

/// Keeps the present value beside the last saved one.
template <typename T>
class TrackedAttribute : public Property<T>, public AttributeBase {
public:
    void set(T value) override {
        if (value == this->m_value)
            return;
        this->m_value = std::move(value);
        announceChange();
    }

    const Observable &source() const override { return owner(); }
    bool hasChanges() const override { return !(this->m_value == m_saved); }
    void commit() override { m_saved = this->m_value; }
    void revert() override { this->m_value = m_saved; }

protected:
    TrackedAttribute(StoredObject *owner, const char *name, T initial = {})
        : Property<T>(initial), AttributeBase(owner, name), m_saved(std::move(initial)) {}

private:
    T m_saved;
};

/// A stored value: read it with `rule->name()`, write it with `rule->name = text`.
template <typename T>
class Attribute : public TrackedAttribute<T> {
public:
    Attribute(StoredObject *owner, const char *name, T initial = {})
        : TrackedAttribute<T>(owner, name, std::move(initial)) {}

    Attribute &operator=(T value) {
        this->set(std::move(value));
        return *this;
    }

    QString columnType() const override { return ColumnCoding<T>::type; }
    QVariant encoded() const override { return ColumnCoding<T>::encode(this->m_value); }
    void decode(const QVariant &value) override { this->m_value = ColumnCoding<T>::decode(value); }
    void copy(const AttributeBase &other) override { this->m_value = static_cast<const Attribute &>(other)(); }
};
