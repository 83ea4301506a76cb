#pragma once

#include "platform/url/URLComponents.h"

#include <QHashFunctions>

#include <memory>

/// A link, kept as the text it came with. QUrl cannot stand in: it rewrites escapes and letter case.
class URL {
public:
    /// None for the empty text and for a malformed scheme, host or port. A text that is valid under RFC 3986 is kept
    /// byte for byte, but for what a browser reads otherwise, such as dot segments in the path of a special scheme;
    /// in any other the forbidden characters are percent-encoded once.
    static std::optional<URL> parse(const QString &text);
    static std::optional<URL> fromComponents(const URLComponents &components);
    /// A relative path is taken from the working directory.
    static URL fromFilePath(const QString &path);
    /// The user's home folder; its path ends in "/".
    static URL properHomeDirectory();

    /// The link that a possibly relative reference names when it stands on this link's page.
    std::optional<URL> resolving(const QString &reference) const;

    const QString &absoluteString() const { return m_text; }
    const URLComponents &components() const { return *m_components; }

    /// As written; empty when there is none.
    QString scheme() const { return m_components->scheme().value_or(QString()); }
    /// Ignores letter case.
    bool hasScheme(const QString &scheme) const;
    /// The host that a browser connects to: in a special scheme a name in lower-case Punycode, an IPv6 address in its
    /// short form without brackets; in any other scheme the text itself, decoded. Empty when there is none.
    QString host() const;
    std::optional<qint64> port() const { return m_components->port(); }
    /// Percent-decoded.
    QString path() const { return m_components->path(); }

    bool isFileURL() const { return hasScheme("file"); }
    /// The path's very bytes, since a file name need not be UTF-8.
    QByteArray fileSystemPath() const;

    /// For a file its path, with "~" for the home folder; for anything else the link itself.
    QString userFriendlyRepresentation() const;
    /// As an address bar shows it: userFriendlyRepresentation() with the host as displayedHost() shows it.
    QString displayString() const;

    bool operator==(const URL &other) const { return m_text == other.m_text; }
    bool operator<(const URL &other) const { return m_text < other.m_text; }
    friend size_t qHash(const URL &url, size_t seed = 0) { return qHash(url.m_text, seed); }

private:
    URL(QString text, const URLComponents &components);

    QString m_text;
    std::shared_ptr<const URLComponents> m_components;
};
