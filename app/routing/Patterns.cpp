#include "app/routing/Patterns.h"

#include "app/routing/Wildcards.h"

#include <QHash>

#include <unordered_map>

using Wildcards::folded;
using Wildcards::Host;
using Wildcards::isLike;
using Wildcards::Path;
using Wildcards::PathMode;
using Wildcards::Text;

namespace {

QString defaultPort(const QString &scheme) {
    static const QHash<QString, QString> ports{{"http", "80"},  {"ws", "80"},   {"https", "443"}, {"wss", "443"},
                                               {"ftp", "21"},   {"ssh", "22"},  {"sftp", "22"},   {"telnet", "23"},
                                               {"rdp", "3389"}, {"vnc", "5900"}};
    return ports.value(scheme.toLower());
}

/// A link with a host, or a pattern read as one.
struct WebParts {
    struct Item {
        Text name, value;
    };

    WebParts(const URL &url, const QString &impliedPort)
        : host(url.host(), url.port() ? QString::number(*url.port()) : impliedPort),
          namesPort(url.port().has_value()),
          path(url.path()) {
        if (const auto items = url.components().queryItems()) {
            query.emplace();
            for (const auto &[name, value] : *items)
                query->push_back({folded(name), folded(value.value_or(QString()))});
        }
        if (const auto text = url.components().fragment())
            fragment = folded(*text);
    }

    Host host;
    bool namesPort;
    Path path;
    std::optional<std::vector<Item>> query;
    std::optional<Text> fragment;
};

struct MailParts {
    Text localPart;
    Host domain;
};

/// A link taken apart. At most one member is set.
struct Link {
    explicit Link(const URL &url) {
        const QString &text = url.absoluteString();
        if (url.isFileURL()) {
            file.emplace(url.path());
        } else if (url.hasScheme("tel")) {
            number = folded(text.section(':', 1));
        } else if (url.hasScheme("mailto")) {
            if (const QString address = text.section(':', 1); address.contains('@'))
                mail = {folded(address.section('@', 0, 0)), Host::parse(address.section('@', 1).section('?', 0, 0))};
        } else if (!url.host().isEmpty()) {
            web.emplace(url, defaultPort(url.scheme()));
        }
    }

    std::optional<Path> file;
    std::optional<Text> number;
    std::optional<MailParts> mail;
    std::optional<WebParts> web;
};

} // namespace

class PatternList::Pattern {
public:
    explicit Pattern(const QString &trimmed)
        : m_isEmpty(trimmed.isEmpty()),
          m_acceptsAnyPort(trimmed.contains(":*")),
          m_file(trimmed),
          m_number(folded(trimmed)) {
        m_mail = trimmed.contains('@')
                     ? MailParts{folded(trimmed.section('@', 0, 0)), Host::parse(trimmed.section('@', 1))}
                     : MailParts{U"*", Host::parse(trimmed)};
        if (const auto url = URL::parse("https://" + QString(trimmed).remove(":*"))) {
            m_web.emplace(*url, QString());
            if (m_acceptsAnyPort)
                m_web->host.port.clear();
        }
    }

    bool matches(const Link &link) const {
        if (m_isEmpty)
            return false;
        if (link.web)
            return m_web && matchesWeb(*link.web);
        if (link.file)
            return Wildcards::matches(*link.file, m_file, PathMode::file);
        if (link.mail)
            return isLike(link.mail->localPart, m_mail.localPart) &&
                   Wildcards::matches(link.mail->domain, m_mail.domain);
        return link.number && isLike(*link.number, m_number);
    }

private:
    bool matchesWeb(const WebParts &link) const {
        if (link.namesPort && !m_web->namesPort && !m_acceptsAnyPort)
            return false;
        return Wildcards::matches(link.host, m_web->host) &&
               (m_web->path.text.isEmpty() || Wildcards::matches(link.path, m_web->path, PathMode::web)) &&
               (!m_web->query || (link.query && meetsQuery(*link.query))) &&
               (!m_web->fragment || (link.fragment && isLike(*link.fragment, *m_web->fragment)));
    }

    bool meetsQuery(const std::vector<WebParts::Item> &items) const {
        return std::ranges::all_of(*m_web->query, [&](const WebParts::Item &wanted) {
            return std::ranges::any_of(items, [&](const WebParts::Item &item) {
                return isLike(item.name, wanted.name) && isLike(item.value, wanted.value);
            });
        });
    }

    bool m_isEmpty;
    bool m_acceptsAnyPort;
    Path m_file;
    Text m_number;
    MailParts m_mail;
    std::optional<WebParts> m_web;
};

namespace {

using Pattern = PatternList::Pattern;

/// One link meets rule after rule, so the last one is kept.
const Link &prepared(const URL &url) {
    thread_local QString text;
    thread_local std::optional<Link> link;
    if (!text.isSharedWith(url.absoluteString())) {
        text = url.absoluteString();
        link.emplace(url);
    }
    return *link;
}

/// Shared, so that the lists that are made anew after any change of the rules need not read their patterns again.
std::shared_ptr<const Pattern> prepared(const QString &pattern) {
    thread_local std::unordered_map<QString, std::shared_ptr<const Pattern>> patterns;
    if (const auto known = patterns.find(pattern); known != patterns.end())
        return known->second;
    // The editor's preview adds one with every keystroke.
    if (patterns.size() >= 50'000)
        patterns.clear();
    return patterns.try_emplace(pattern, std::make_shared<const Pattern>(pattern.trimmed())).first->second;
}

} // namespace

QString normalizedDomainPattern(const QString &pattern) {
    const QString trimmed = pattern.trimmed();
    for (const QLatin1String prefix : {QLatin1String("http://"), QLatin1String("https://")}) {
        if (trimmed.startsWith(prefix))
            return trimmed.mid(prefix.size());
    }
    return trimmed;
}

bool matches(const URL &url, const QString &pattern) {
    return prepared(pattern)->matches(prepared(url));
}

PatternList::PatternList(const QStringList &patterns) {
    for (const QString &pattern : patterns)
        m_patterns.push_back(prepared(pattern));
}

bool PatternList::matchesAny(const URL &url) const {
    const Link &link = prepared(url);
    return std::ranges::any_of(m_patterns, [&](const auto &pattern) { return pattern->matches(link); });
}
