#pragma once

#include "platform/observation/Property.h"

#include <QPointer>

/// The value that a control shows and edits. Any property converts to one; a derived value gives its two functions.
template <typename T>
class Binding {
public:
    Binding(Property<T> &property)
        : Binding(
              property.source(), [&property] { return property(); },
              [&property](T value) { property.set(std::move(value)); }) {}

    Binding(const Observable &source, std::function<T()> get, std::function<void(T)> set)
        : m_source(&source), m_get(std::move(get)), m_set(std::move(set)) {}

    T get() const { return m_get(); }

    /// Does nothing once the source has gone, as it may have while a window is torn down.
    void set(T value) const {
        if (m_source)
            m_set(std::move(value));
    }

    /// Calls `show` with the value now and whenever the source changes.
    void observe(const QObject *context, std::function<void(const T &)> show) const {
        m_source->observe(context, [get = m_get, show = std::move(show)] { show(get()); });
    }

    /// The same value as another type.
    template <typename U>
    Binding<U> map(std::function<U(const T &)> to, std::function<T(const U &)> from) const {
        return {*m_source, [get = m_get, to] { return to(get()); }, [set = m_set, from](U value) { set(from(value)); }};
    }

private:
    QPointer<const Observable> m_source;
    std::function<T()> m_get;
    std::function<void(T)> m_set;
};

/// A truth that can change: a flag, or a test that is made again whenever its source changes.
struct Condition {
    Condition(const Property<bool> &flag) : Condition(flag.source(), [&flag] { return flag(); }) {}
    Condition(const Observable &source, std::function<bool()> holds) : source(source), holds(std::move(holds)) {}

    const Observable &source;
    std::function<bool()> holds;
};
