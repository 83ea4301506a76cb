#pragma once

#include <QString>

#include <optional>

/// What a browser extension asks for.
struct NativeMessage {
    struct TabInfo {
        std::optional<QString> url;
        std::optional<QString> title;
        std::optional<qint64> id;
        std::optional<qint64> windowId;
        std::optional<bool> active;
        std::optional<bool> incognito;
    };

    /// Throws an Error that says what is wrong with the payload.
    static NativeMessage decode(const QByteArray &payload);

    QString action;
    QString url;
    std::optional<TabInfo> tabInfo;
    /// Where in the browser the request was made.
    QString source;
    std::optional<QString> browser;
};

struct NativeResponse {
    /// A success unless there is an error.
    static NativeResponse answering(const NativeMessage &request, const std::optional<QString> &error = {});
    static NativeResponse readError(const QString &text);

    QByteArray encode() const;

    bool success = false;
    QString action;
    QString url;
    std::optional<QString> browser;
    std::optional<QString> error;
};
