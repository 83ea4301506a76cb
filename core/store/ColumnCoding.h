/*
 * Tells for each type which SQL type its column has and how a value passes into a QVariant and
 * back. Attribute<T> picks the specialisation by its value type, so a type without one cannot be
 * used as an attribute. Types outside this list can add their own next to their definition, as the
 * rule types do.
 */
#pragma once

#include "platform/url/URL.h"

#include <QDateTime>
#include <QSet>
#include <QVariant>

/// How a type is kept in a column. An invalid QVariant is NULL. Decoding never fails: what cannot be read is empty.
template <typename T>
struct ColumnCoding;

template <>
struct ColumnCoding<bool> {
    static constexpr const char *type = "INTEGER";
    static QVariant encode(bool value) { return qint64(value); }
    // Any number other than 0 is true; NULL and text that is not a number give 0 and so false.
    static bool decode(const QVariant &value) { return value.toLongLong() != 0; }
};

template <>
struct ColumnCoding<int> {
    static constexpr const char *type = "INTEGER";
    static QVariant encode(int value) { return qint64(value); }
    // A column can hold 64-bit numbers, so the value is clamped rather than cut off: 5000000000
    // reads as 2147483647.
    static int decode(const QVariant &value) { return int(std::clamp<qint64>(value.toLongLong(), INT_MIN, INT_MAX)); }
};

template <>
struct ColumnCoding<QString> {
    static constexpr const char *type = "TEXT";
    static QVariant encode(const QString &value) { return value; }
    static QString decode(const QVariant &value) { return value.toString(); }
};

template <>
struct ColumnCoding<QByteArray> {
    static constexpr const char *type = "BLOB";
    // Empty data is stored as NULL and reads back as empty, so a null and an empty array are not
    // told apart.
    static QVariant encode(const QByteArray &value) { return value.isEmpty() ? QVariant() : value; }
    static QByteArray decode(const QVariant &value) { return value.toByteArray(); }
};

/// Seconds since 1970; an invalid date stands for none.
template <>
struct ColumnCoding<QDateTime> {
    static constexpr const char *type = "REAL";
    static QVariant encode(const QDateTime &value);
    static QDateTime decode(const QVariant &value);
};

template <>
struct ColumnCoding<std::optional<URL>> {
    static constexpr const char *type = "TEXT";
    // No URL becomes a null QString, which decode() reads as empty text and turns into no URL
    // again.
    static QVariant encode(const std::optional<URL> &value) { return value ? value->absoluteString() : QString(); }
    static std::optional<URL> decode(const QVariant &value);
};

/// A JSON array.
template <>
struct ColumnCoding<QStringList> {
    static constexpr const char *type = "TEXT";
    // An empty list is stored as the text "[]", not as NULL.
    static QVariant encode(const QStringList &value);
    static QStringList decode(const QVariant &value);
};

template <>
struct ColumnCoding<QSet<QString>> {
    static constexpr const char *type = "TEXT";
    static QVariant encode(const QSet<QString> &value);
    // Repeated texts in the column collapse into one: ["a","a"] gives a set of one.
    static QSet<QString> decode(const QVariant &value);
};
