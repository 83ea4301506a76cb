#pragma once

#include <QList>
#include <QString>

#include <optional>

/// The schemes whose links a browser reads by rules of its own: https://url.spec.whatwg.org/#special-scheme
bool isSpecialScheme(QStringView scheme);

struct URLQueryItem {
    QString name;
    /// None for an item without "=".
    std::optional<QString> value;

    bool operator==(const URLQueryItem &) const = default;
};

/// The parts of a URL. An absent part differs from an empty one, and a part that is not set keeps its very text.
/// Getters and setters deal in decoded text unless their name says otherwise.
class URLComponents {
public:
    using Part = std::optional<QString>;

    /// None for a malformed scheme, host or port. Forbidden characters elsewhere are percent-encoded once, and in a
    /// special scheme the path's dot segments are resolved.
    static std::optional<URLComponents> parse(const QString &text);

    /// None when the parts cannot stand together, such as a host and a path that lacks its leading "/".
    std::optional<QString> string() const;

    const Part &scheme() const { return m_scheme; }
    Part user() const;
    Part password() const;
    /// An international name in Unicode; an IPv6 address with its brackets.
    Part host() const;
    /// None also for a special scheme's default port, which a browser reads as no port.
    std::optional<qint64> port() const;
    QString path() const;
    Part query() const;
    Part fragment() const;
    std::optional<QList<URLQueryItem>> queryItems() const;

    const Part &encodedHost() const { return m_host; }
    const QString &percentEncodedPath() const { return m_path; }
    const Part &percentEncodedQuery() const { return m_query; }
    const Part &percentEncodedFragment() const { return m_fragment; }
    std::optional<QList<URLQueryItem>> percentEncodedQueryItems() const;

    /// A malformed scheme is ignored.
    void setScheme(const Part &scheme);
    void setUser(const Part &user);
    void setPassword(const Part &password);
    void setHost(const Part &host);
    /// A negative port is ignored.
    void setPort(std::optional<qint64> port);
    void setPath(const QString &path);
    void setQuery(const Part &query);
    void setFragment(const Part &fragment);
    void setQueryItems(const QList<URLQueryItem> &items);

    /// These two encode whatever is not correctly encoded, so that no value can spill into another part or item.
    void setPercentEncodedPath(const QString &path);
    void setPercentEncodedQueryItems(const QList<URLQueryItem> &items);

private:
    bool parseAuthority(const QString &authority);
    bool readPort(bool isSpecial);

    Part m_scheme, m_user, m_password, m_host, m_port, m_query, m_fragment;
    QString m_path;
};
