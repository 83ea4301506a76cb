/*
 * Turns browser profiles into a compact JSON array and back. encode leaves out optional fields
 * that are unset and decode fills the same gaps with defaults, so both must change together.
 */
#include "core/catalogue/BrowserProfile.h"

#include "platform/text/Error.h"
#include "platform/text/JsonReader.h"

#include <QJsonDocument>

// The index wins, then the folder, then the name. Index 0 counts as set and gives "0".
QString BrowserProfile::id() const {
    return index ? QString::number(*index) : folder.value_or(name);
}

QByteArray BrowserProfile::encode(const QList<BrowserProfile> &profiles) {
    QJsonArray array;
    for (const BrowserProfile &profile : profiles) {
        QJsonObject object{{"name", profile.name}};
        // isNull decodes the image, so bytes that are no image are left out as well.
        if (!profile.image.isNull())
            object["imageData"] = QString::fromLatin1(profile.image.bytes().toBase64());
        if (profile.folder)
            object["folder"] = *profile.folder;
        if (profile.index)
            object["index"] = *profile.index;
        if (profile.manual)
            object["manual"] = true;
        array.append(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QList<BrowserProfile> BrowserProfile::decode(const QByteArray &json) {
    const QJsonValue array = JsonReader::parse(json);
    if (!array.isArray())
        throw Error("The data is not in the correct format: expected a JSON array.");

    QList<BrowserProfile> profiles;
    for (const QJsonValue element : array.toArray()) {
        const JsonReader reader(element);
        // A missing image becomes empty bytes. Those and undecodable ones end as an empty
        // PngImage, so a bad picture does not cost the profile.
        const PngImage image(QByteArray::fromBase64(reader.optional<QString>("imageData").value_or("").toLatin1()));
        profiles.append({.name = reader.required<QString>("name"),
                         .image = image.isNull() ? PngImage() : image,
                         .folder = reader.optional<QString>("folder"),
                         .index = reader.optional<qint64>("index"),
                         .manual = reader.optional<bool>("manual").value_or(false)});
    }
    return profiles;
}
