/*
 * Decides whether a link matches the patterns of a rule. A link is taken apart by its kind (file,
 * number, mail or web), while a pattern is read in advance in all of these ways, so that the
 * link's kind picks the reading to compare with. Web links pass a cheap filter of hashes and
 * counts before their texts are compared. Both sides are kept in caches of the current thread,
 * which need no lock.
 */
#include "app/routing/Patterns.h"

#include "app/routing/Wildcards.h"
#include "platform/url/PercentEncoding.h"

#include <QHash>
#include <QRegularExpression>

#include <array>
#include <unordered_map>

using Wildcards::folded;
using Wildcards::Host;
using Wildcards::isLike;
using Wildcards::Path;
using Wildcards::PathMode;
using Wildcards::Text;

namespace {

quint32 hashOf(const Text &text) {
    return quint32(std::hash<Text>{}(text));
}

// Only a text without wildcards can be compared by its hash; "a*" and "abc" match but hash
// differently.
bool isLiteral(const Text &text) {
    return text.find_first_of(U"*?") == Text::npos;
}

quint16 labelHashOf(const Text &text) {
    return quint16(hashOf(text));
}

/// One bit for each text, so that a set of them is quick to compare with another.
quint64 bitOf(const Text &text) {
    // Hashes 6 and 70 both give bit 6, so a bit that is present proves nothing, but a missing one
    // proves that the text is not in the set.
    return quint64(1) << (hashOf(text) % 64);
}

QString defaultPort(const QString &scheme) {
    static const QHash<QString, QString> ports{{"http", "80"},  {"ws", "80"},   {"https", "443"}, {"wss", "443"},
                                               {"ftp", "21"},   {"ssh", "22"},  {"sftp", "22"},   {"telnet", "23"},
                                               {"rdp", "3389"}, {"vnc", "5900"}};
    return ports.value(scheme.toLower());
}

/// Reading drops a default port, which a pattern such as "example.com:443" names on purpose.
QString writtenPort(const QString &pattern) {
    QString authority = pattern.section(QRegularExpression("[/?#]"), 0, 0);
    authority = authority.mid(authority.lastIndexOf('@') + 1);
    const qsizetype colon = authority.lastIndexOf(':');
    return colon > authority.lastIndexOf(']') ? authority.mid(colon + 1) : QString();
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
        // An absent query stays distinct from an empty one, since a pattern with a query refuses
        // links that have none.
        if (const auto items = url.components().queryItems()) {
            query.emplace();
            for (const auto &[name, value] : *items) {
                query->push_back({folded(name), folded(value.value_or(QString()))});
                queryNames |= bitOf(query->back().name);
            }
        }
        if (const auto text = url.components().fragment())
            fragment = folded(*text);
        // Labels run from right to left, "com" before "example", so the hashes cover the last four
        // labels of the name. Longer names are compared in full later.
        for (size_t index = 0; index < std::min(host.labels.size(), labelHashes.size()); ++index)
            labelHashes[index] = labelHashOf(host.labels[index]);
        for (const Text &segment : path.segments)
            segments |= bitOf(segment);
    }

    Host host;
    bool namesPort;
    Path path;
    std::optional<std::vector<Item>> query;
    std::optional<Text> fragment;

    /// What WebFilter compares.
    std::array<quint16, 4> labelHashes{};
    quint64 segments = 0;
    quint64 queryNames = 0;
};

struct MailParts {
    Text localPart;
    Host domain;
};

/// A link taken apart. At most one member is set.
struct Link {
    // A link that fits no branch, such as a "mailto" without "@", leaves all members empty and
    // matches no pattern.
    explicit Link(const URL &url) {
        const QString &text = url.absoluteString();
        if (url.isFileURL()) {
            file.emplace(url.path());
        } else if (url.hasScheme("tel")) {
            // As written, separators included, and unescaped like the pattern.
            number = folded(percentDecoded(text.section(':', 1)));
        } else if (url.hasScheme("mailto")) {
            if (const QString address = text.section(':', 1); address.contains('@'))
                mail = {folded(percentDecoded(address.section('@', 0, 0))),
                        Host::parse(percentDecoded(address.section('@', 1).section('?', 0, 0)))};
        } else if (!url.host().isEmpty()) {
            web.emplace(url, defaultPort(url.scheme()));
        }
    }

    std::optional<Path> file;
    std::optional<Text> number;
    std::optional<MailParts> mail;
    std::optional<WebParts> web;
};

/// Conditions that a web link must meet to match, drawn from the pattern's literal parts. Most links fail one of
/// them, which costs a few comparisons of numbers instead of a walk through the pattern's texts.
class WebFilter {
public:
    /// Admits no web link.
    WebFilter() = default;

    WebFilter(const WebParts &pattern, bool acceptsAnyPort)
        : m_isOpen(true),
          m_refusesPort(!pattern.namesPort && !acceptsAnyPort),
          m_needsQuery(pattern.query.has_value()) {
        const std::vector<Text> &labels = pattern.host.labels;
        // Without a host there is nothing to compare, and `labels.back()` below needs at least one
        // label.
        if (labels.empty()) {
            m_isOpen = false;
            return;
        }
        // As Wildcards::matches(Host) counts: a "*" at the left may stand for no label, and "www" may be extra.
        const auto count = quint32(labels.size());
        // "example.com" admits two or three labels, "*.example.com" two or more, and "*" alone at
        // least one.
        m_leastLabels = labels.back() == U"*" ? std::max(count - 1, 1U) : count;
        m_mostLabels = labels.back() == U"*" ? UINT32_MAX : count + 1;
        for (size_t index = 0; index < std::min(labels.size(), m_labelHashes.size()); ++index) {
            if (isLiteral(labels[index])) {
                // For "*.example.com" the labels are "com", "example" and "*", so bits 0 and 1 are
                // set and the wildcard's hash is never compared.
                m_literalLabels |= 1U << index;
                m_labelHashes[index] = labelHashOf(labels[index]);
            }
        }
        const std::vector<Text> &segments = pattern.path.segments;
        m_segmentsMayBeSkipped = !segments.empty() && (segments.front() == U"*" || segments.front() == U"**");
        for (const Text &segment : segments) {
            if (isLiteral(segment))
                m_segments |= bitOf(segment);
        }
        for (const WebParts::Item &item : pattern.query.value_or(std::vector<WebParts::Item>())) {
            if (isLiteral(item.name))
                m_queryNames |= bitOf(item.name);
        }
    }

    // May admit a link that does not match, because hashes collide, but must not refuse one that
    // does: a refusal is final, while `matchesWeb` still tests what is admitted.
    bool admits(const WebParts &link) const {
        const size_t count = link.host.labels.size();
        if (!m_isOpen || (m_refusesPort && link.namesPort) || count < m_leastLabels || count > m_mostLabels)
            return false;
        // No literal label is missed when the link is shorter than the pattern, for the count
        // above lets only the "*" at the left be absent.
        for (size_t index = 0; index < std::min(count, m_labelHashes.size()); ++index) {
            if ((m_literalLabels & (1U << index)) && link.labelHashes[index] != m_labelHashes[index])
                return false;
        }
        // A literal segment must be one of the link's, unless an empty path meets a wildcard at the start.
        const bool needsSegments = !(link.path.text.isEmpty() && m_segmentsMayBeSkipped);
        // `wanted & ~present` keeps the bits that the link lacks: 0110 against 0111 leaves nothing
        // and passes, 1000 against 0111 leaves 1000 and fails.
        return (!needsSegments || (m_segments & ~link.segments) == 0) &&
               (!m_needsQuery || (link.query && (m_queryNames & ~link.queryNames) == 0));
    }

private:
    bool m_isOpen = false;
    bool m_refusesPort = false;
    bool m_needsQuery = false;
    bool m_segmentsMayBeSkipped = false;
    quint32 m_literalLabels = 0;
    quint32 m_leastLabels = 0;
    quint32 m_mostLabels = 0;
    std::array<quint16, 4> m_labelHashes{};
    quint64 m_segments = 0;
    quint64 m_queryNames = 0;
};

} // namespace

class PatternList::Pattern {
public:
    // Expects a trimmed text without a scheme. Nothing here fails on an unreadable pattern: the
    // web reading is merely left out.
    explicit Pattern(const QString &trimmed)
        : m_isEmpty(trimmed.isEmpty()),
          m_acceptsAnyPort(trimmed.contains(":*")),
          m_file(trimmed),
          m_number(folded(percentDecoded(trimmed))) {
        m_mail = trimmed.contains('@') ? MailParts{folded(percentDecoded(trimmed.section('@', 0, 0))),
                                                   Host::parse(trimmed.section('@', 1))}
                                       : MailParts{U"*", Host::parse(trimmed)};
        // The ":*" is taken out before parsing and survives only as `m_acceptsAnyPort`. For
        // "example.com:443" the parsed URL has no port left, so the host is built again with "443"
        // and counts as naming it, which lets it meet the port implied by an https link.
        if (const auto url = URL::parse("https://" + QString(trimmed).remove(":*"))) {
            m_web.emplace(*url, QString());
            if (m_acceptsAnyPort)
                m_web->host.port.clear();
            else if (const QString port = writtenPort(trimmed); !port.isEmpty() && !url->port())
                m_web->host = Host(url->host(), QString::number(port.toInt())), m_web->namesPort = true;
        }
        // An empty pattern or one that is no URL keeps the default filter, which admits nothing.
        // `matches` relies on this twice: it tests web links before `m_isEmpty`, and `matchesWeb`
        // reads `m_web` without a check.
        if (!m_isEmpty && m_web)
            m_filter = WebFilter(*m_web, m_acceptsAnyPort);
    }

    bool matches(const Link &link) const {
        if (link.web)
            return m_filter.admits(*link.web) && matchesWeb(*link.web);
        if (m_isEmpty)
            return false;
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
        // Parts that the pattern leaves out are not compared, so "example.com" takes any path,
        // query and fragment.
        return Wildcards::matches(link.host, m_web->host) &&
               (m_web->path.text.isEmpty() || Wildcards::matches(link.path, m_web->path, PathMode::web)) &&
               (!m_web->query || (link.query && meetsQuery(*link.query))) &&
               (!m_web->fragment || (link.fragment && isLike(*link.fragment, *m_web->fragment)));
    }

    // Each wanted item needs one like it in the link; order and further items do not matter. "a=1"
    // is met by "b=2&a=1".
    bool meetsQuery(const std::vector<WebParts::Item> &items) const {
        return std::ranges::all_of(*m_web->query, [&](const WebParts::Item &wanted) {
            return std::ranges::any_of(items, [&](const WebParts::Item &item) {
                return isLike(item.name, wanted.name) && isLike(item.value, wanted.value);
            });
        });
    }

    // First, so that a link that it refuses reads nothing else.
    WebFilter m_filter;
    bool m_isEmpty;
    bool m_acceptsAnyPort;
    Path m_file;
    Text m_number;
    MailParts m_mail;
    // Empty when the pattern cannot be read as a URL; `m_filter` is then closed.
    std::optional<WebParts> m_web;
};

namespace {

using Pattern = PatternList::Pattern;

/// One link meets rule after rule, so the last one is kept.
const Link &prepared(const URL &url) {
    // `isSharedWith` compares buffers, not characters, which keeps the check cheap. Holding `text`
    // keeps the buffer alive, so its address cannot come to belong to another link; an equal text
    // in another buffer is only read again. The returned reference lasts until this thread
    // prepares a different link.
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
    // Clearing the map does not harm existing lists, which hold their own shared pointers. The key
    // is the text before trimming, so "a" and " a" get separate entries.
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
    // Equal patterns, in this list or in others made on the same thread, share one `Pattern`.
    for (const QString &pattern : patterns)
        m_patterns.push_back(prepared(pattern));
}

// An empty list matches nothing. Callers for whom no patterns means no condition have to ask
// `isEmpty` first.
bool PatternList::matchesAny(const URL &url) const {
    const Link &link = prepared(url);
    return std::ranges::any_of(m_patterns, [&](const auto &pattern) { return pattern->matches(link); });
}
