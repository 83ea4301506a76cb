#pragma once

#include "platform/observation/Observable.h"

/// A value that controls can be bound to. Read it with `property()`, write it with `property = value`.
template <typename T>
class Property {
public:
    Property(const Property &) = delete;
    Property &operator=(const Property &) = delete;
    virtual ~Property() = default;

    const T &operator()() const { return m_value; }
    virtual void set(T value) = 0;
    /// Announces the changes of this value, and perhaps of others beside it.
    virtual const Observable &source() const = 0;

protected:
    explicit Property(T value) : m_value(std::move(value)) {}

    T m_value;
};

/// A property that lives in memory alone, such as the state of a view.
template <typename T>
class State : public Observable, public Property<T> {
public:
    explicit State(T value = {}) : Property<T>(std::move(value)) {}

    State &operator=(T value) {
        set(std::move(value));
        return *this;
    }

    void set(T value) override {
        if (value == this->m_value)
            return;
        this->m_value = std::move(value);
        Q_EMIT changed();
    }

    const Observable &source() const override { return *this; }
};
