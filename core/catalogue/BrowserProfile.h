#pragma once

#include "core/catalogue/PngImage.h"

#include <QList>

struct BrowserProfile {
    QString name;
    PngImage image;
    std::optional<QString> folder;
    std::optional<qint64> index;
    /// Added by hand rather than discovered.
    bool manual = false;

    QString id() const;

    /// The JSON array of a profile cache file. Decoding throws an Error.
    static QByteArray encode(const QList<BrowserProfile> &profiles);
    static QList<BrowserProfile> decode(const QByteArray &json);

    bool operator==(const BrowserProfile &) const = default;
};

/// An application that the system offers for a handler.
struct SystemDiscoveredApp {
    QString path;
    QString bundleIdentifier;
    QList<BrowserProfile> profiles;
};
