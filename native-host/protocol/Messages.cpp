#include "native-host/protocol/Messages.h"

#include "platform/text/JsonReader.h"

#include <QJsonDocument>

namespace {

NativeMessage::TabInfo decodeTab(const JsonReader &tab) {
    return {.url = tab.optional<QString>("url"),
            .title = tab.optional<QString>("title"),
            .id = tab.optional<qint64>("id"),
            .windowId = tab.optional<qint64>("windowId"),
            .active = tab.optional<bool>("active"),
            .incognito = tab.optional<bool>("incognito")};
}

} // namespace

NativeMessage NativeMessage::decode(const QByteArray &payload) {
    const JsonReader request(JsonReader::parse(payload));
    NativeMessage message;
    message.action = request.required<QString>("action");
    message.url = request.required<QString>("url");
    if (const auto tab = request.optional<QJsonObject>("tabInfo"))
        message.tabInfo = decodeTab(JsonReader(*tab));
    message.source = request.required<QString>("source");
    message.browser = request.optional<QString>("browser");
    return message;
}

NativeResponse NativeResponse::answering(const NativeMessage &request, const std::optional<QString> &error) {
    return {
        .success = !error, .action = request.action, .url = request.url, .browser = request.browser, .error = error};
}

NativeResponse NativeResponse::readError(const QString &text) {
    return {.action = "unknown", .error = text};
}

QByteArray NativeResponse::encode() const {
    QJsonObject reply{{"success", success}, {"action", action}, {"url", url}};
    if (browser)
        reply["browser"] = *browser;
    if (error)
        reply["error"] = *error;
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}
