/*
 * Converts dates, URLs and collections of texts to column values and back, reading what is
 * unusable as empty. Sets use the coding of lists, which are kept as JSON.
 */
#include "core/store/ColumnCoding.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

QVariant ColumnCoding<QDateTime>::encode(const QDateTime &value) {
    // The fraction keeps the milliseconds: 1500 ms is stored as 1.5.
    return value.isValid() ? QVariant(double(value.toMSecsSinceEpoch()) / 1000) : QVariant();
}

QDateTime ColumnCoding<QDateTime>::decode(const QVariant &value) {
    bool isNumber = false;
    const double seconds = value.toDouble(&isNumber);
    // Written as a negation to refuse NaN too, for which any such comparison is false. The limit
    // keeps the milliseconds below 1e15, well within 64 bits.
    if (!isNumber || !(std::abs(seconds) < 1e12))
        return {};
    // Rounded, since the product may fall just short of the whole millisecond.
    return QDateTime::fromMSecsSinceEpoch(std::llround(seconds * 1000), Qt::UTC);
}

std::optional<URL> ColumnCoding<std::optional<URL>>::decode(const QVariant &value) {
    const QString text = value.toString();
    return text.isEmpty() ? std::nullopt : URL::parse(text);
}

QVariant ColumnCoding<QStringList>::encode(const QStringList &value) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(value)).toJson(QJsonDocument::Compact));
}

QStringList ColumnCoding<QStringList>::decode(const QVariant &value) {
    QStringList texts;
    // Anything but a JSON array gives no elements, and elements that are not strings are skipped:
    // ["a",1,"b"] yields "a" and "b".
    for (const QJsonValue element : QJsonDocument::fromJson(value.toByteArray()).array()) {
        if (element.isString())
            texts.append(element.toString());
    }
    return texts;
}

QVariant ColumnCoding<QSet<QString>>::encode(const QSet<QString> &value) {
    // A QSet has no fixed order; sorting gives equal sets the same stored text.
    QStringList sorted = value.values();
    sorted.sort();
    return ColumnCoding<QStringList>::encode(sorted);
}

QSet<QString> ColumnCoding<QSet<QString>>::decode(const QVariant &value) {
    const QStringList texts = ColumnCoding<QStringList>::decode(value);
    return {texts.begin(), texts.end()};
}
