/*
 * Backs the strict reading of JSON objects. The templates in the header pick a read() overload by
 * the wanted type; each stores Qt's lenient conversion and reports whether the value really had
 * that type, and a false becomes an Error that names the key.
 */
#include "platform/text/JsonReader.h"

#include "platform/text/Format.h"

#include <QJsonDocument>

// toObject() makes an empty object of anything else, which would later look like missing keys,
// hence the check.
JsonReader::JsonReader(const QJsonValue &object) : m_object(object.toObject()) {
    if (!object.isObject())
        throw Error("The data is not in the correct format: expected a JSON object.");
}

QJsonValue JsonReader::parse(const QByteArray &bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw Error(formatted("The data is not valid JSON: %@.", {error.errorString()}));
    // After a parse without error the document holds either an array or an object.
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

bool JsonReader::read(const QJsonValue &value, QString &result) {
    result = value.toString();
    return value.isString();
}

bool JsonReader::read(const QJsonValue &value, bool &result) {
    result = value.toBool();
    return value.isBool();
}

bool JsonReader::read(const QJsonValue &value, qint64 &result) {
    // Only a whole number in range reads the same under two defaults.
    result = value.toInteger(0);
    // 1.5 gives 0 and then 1, so it is refused; 7 gives 7 both times. A string or a number too
    // large for 64 bits fails like 1.5.
    return result == value.toInteger(1);
}

bool JsonReader::read(const QJsonValue &value, QJsonObject &result) {
    result = value.toObject();
    return value.isObject();
}

bool JsonReader::read(const QJsonValue &value, QJsonArray &result) {
    result = value.toArray();
    return value.isArray();
}

// Appends, so `result` must come in empty. A value that is no array skips the loop and fails at
// the end, while an empty array is a valid empty list.
bool JsonReader::read(const QJsonValue &value, QStringList &result) {
    for (const QJsonValue element : value.toArray()) {
        if (!element.isString())
            return false;
        result.append(element.toString());
    }
    return value.isArray();
}

void JsonReader::failWrongType(const char *key) {
    throw Error(formatted("The data is not in the correct format: \"%@\" has the wrong type.", {key}));
}

void JsonReader::failMissing(const char *key) {
    throw Error(formatted("The data is not in the correct format: \"%@\" is missing.", {key}));
}
