/*
 * Translates between the JSON of the browser's messages and the structs used by the host. Decoding
 * checks each text it takes for valid Unicode and throws at the first field that fails. Replies
 * are built either from the request they answer or, when none could be read, from an error text
 * alone, and are then encoded as compact JSON.
 */
#include "native-host/protocol/Messages.h"

#include "platform/text/Format.h"
#include "platform/text/JsonReader.h"
#include "platform/text/Unicode.h"

#include <QJsonDocument>

namespace {

/// JSON can escape half a surrogate pair, which is no text: passed on, it would turn into another character.
std::optional<QString> checked(std::optional<QString> text, const char *key) {
    if (text && wellFormed(*text) != *text)
        throw Error(formatted("The data is not in the correct format: \"%@\" is not valid Unicode.", {key}));
    return text;
}

QString required(const JsonReader &object, const char *key) {
    // checked() returns what it was given or throws, so there is a text to take out here.
    return *checked(object.required<QString>(key), key);
}

std::optional<QString> optional(const JsonReader &object, const char *key) {
    return checked(object.optional<QString>(key), key);
}

NativeMessage::TabInfo decodeTab(const JsonReader &tab) {
    return {.url = optional(tab, "url"),
            .title = optional(tab, "title"),
            .id = tab.optional<qint64>("id"),
            .windowId = tab.optional<qint64>("windowId"),
            .active = tab.optional<bool>("active"),
            .incognito = tab.optional<bool>("incognito")};
}

} // namespace

NativeMessage NativeMessage::decode(const QByteArray &payload) {
    const JsonReader request(JsonReader::parse(payload));
    NativeMessage message;
    message.action = required(request, "action");
    message.url = required(request, "url");
    if (const auto tab = request.optional<QJsonObject>("tabInfo"))
        message.tabInfo = decodeTab(JsonReader(*tab));
    message.source = required(request, "source");
    message.browser = optional(request, "browser");
    return message;
}

// The presence of an error decides, not its wording: even an empty text makes the reply a failure.
NativeResponse NativeResponse::answering(const NativeMessage &request, const std::optional<QString> &error) {
    return {
        .success = !error, .action = request.action, .url = request.url, .browser = request.browser, .error = error};
}

NativeResponse NativeResponse::readError(const QString &text) {
    // success keeps its default of false, and url stays empty as there is no request to echo.
    return {.action = "unknown", .error = text};
}

QByteArray NativeResponse::encode() const {
    // These three keys are in every reply, while browser and error are left out when absent, not
    // sent as null.
    QJsonObject reply{{"success", success}, {"action", action}, {"url", url}};
    if (browser)
        reply["browser"] = *browser;
    if (error)
        reply["error"] = *error;
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}
