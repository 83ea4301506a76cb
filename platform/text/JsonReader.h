#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

/// Reads a JSON object strictly: a missing required key or a value of the wrong type throws an Error that names the
/// key. A null counts as absent, and keys that nobody asks for are ignored.
class JsonReader {
public:
    explicit JsonReader(const QJsonValue &object);

    /// The object or array in these bytes; throws an Error for anything else.
    static QJsonValue parse(const QByteArray &bytes);

    /// T is QString, bool, qint64, QJsonObject, QJsonArray or QStringList.
    template <typename T>
    std::optional<T> optional(const char *key) const {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        T result;
        if (!read(value, result))
            failWrongType(key);
        return result;
    }

    template <typename T>
    T required(const char *key) const {
        auto value = optional<T>(key);
        if (!value)
            failMissing(key);
        return *std::move(value);
    }

private:
    static bool read(const QJsonValue &value, QString &result);
    static bool read(const QJsonValue &value, bool &result);
    static bool read(const QJsonValue &value, qint64 &result);
    static bool read(const QJsonValue &value, QJsonObject &result);
    static bool read(const QJsonValue &value, QJsonArray &result);
    static bool read(const QJsonValue &value, QStringList &result);
    [[noreturn]] static void failWrongType(const char *key);
    [[noreturn]] static void failMissing(const char *key);

    QJsonObject m_object;
};
