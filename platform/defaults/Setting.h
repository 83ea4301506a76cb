#pragma once

#include "platform/defaults/UserDefaults.h"
#include "platform/observation/Property.h"

/// How a type is kept in the user defaults. An enumeration adds a specialisation of its own.
template <typename T>
struct DefaultsCoding;

template <>
struct DefaultsCoding<bool> {
    static std::optional<bool> read(const UserDefaults &defaults, const QString &key) { return defaults.boolean(key); }
    static QVariant write(bool value) { return value; }
};

template <>
struct DefaultsCoding<int> {
    static std::optional<int> read(const UserDefaults &defaults, const QString &key) { return defaults.integer(key); }
    static QVariant write(int value) { return value; }
};

template <>
struct DefaultsCoding<QString> {
    static std::optional<QString> read(const UserDefaults &defaults, const QString &key) {
        return defaults.string(key);
    }
    static QVariant write(const QString &value) { return value; }
};

template <typename T>
struct DefaultsCoding<std::optional<T>> {
    static std::optional<std::optional<T>> read(const UserDefaults &defaults, const QString &key) {
        return std::make_optional(DefaultsCoding<T>::read(defaults, key));
    }
    static QVariant write(const std::optional<T> &value) {
        return value ? DefaultsCoding<T>::write(*value) : QVariant();
    }
};

/// A property kept in the user defaults. Every assignment is stored; observers hear only of a different value.
template <typename T>
class Setting : public State<T> {
public:
    Setting(UserDefaults &defaults, const char *key, T fallback = {})
        : State<T>(DefaultsCoding<T>::read(defaults, key).value_or(std::move(fallback))),
          m_defaults(defaults),
          m_key(key) {}

    using State<T>::operator=;

    void set(T value) override {
        m_defaults.set(m_key, DefaultsCoding<T>::write(value));
        State<T>::set(std::move(value));
        Q_EMIT m_assignments.changed();
    }

    /// False while the setting merely has its default.
    bool isStored() const { return m_defaults.contains(m_key); }

    /// For a side effect that is due at every assignment, also of the present value.
    void onAssigned(const QObject *context, const std::function<void()> &effect) const {
        QObject::connect(&m_assignments, &Observable::changed, context, effect);
    }

private:
    UserDefaults &m_defaults;
    const char *m_key;
    Observable m_assignments;
};
