/*
 * Takes a link apart into its parts and writes it back. Parsing rewrites the text as a browser
 * reads it, cuts off fragment, query, scheme and authority in that order, and takes the rest as
 * the path; the outcome counts only if string() can write it and uriparser accepts that. Parts are
 * held as they stand in the link, so plain text is encoded on its way in and decoded on its way
 * out. A missing part differs from an empty one: "a?" has an empty query, "a" has none. The scheme
 * has to be set before host and path, whose reading depends on it.
 */
#include "platform/url/URLComponents.h"

#include "platform/text/Unicode.h"
#include "platform/url/Host.h"
#include "platform/url/PercentEncoding.h"

#include <uriparser/Uri.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using Part = URLComponents::Part;

bool isASCII(QStringView text) {
    return std::ranges::all_of(text, [](QChar character) { return character.unicode() < 0x80; });
}

bool isScheme(QStringView text) {
    return !text.isEmpty() && isASCII(text) && text[0].isLetter() && std::ranges::all_of(text, [](QChar character) {
        return character.isLetterOrNumber() || QStringView(u"+-.").contains(character);
    });
}

bool isURIReference(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    UriUriA uri;
    if (uriParseSingleUriExA(&uri, bytes.constBegin(), bytes.constEnd(), nullptr) != URI_SUCCESS)
        return false;
    uriFreeUriMembersA(&uri);
    return true;
}

/// Cuts off what follows the first `separator`.
Part takeAfter(QString &text, QChar separator) {
    const qsizetype position = text.indexOf(separator);
    if (position < 0)
        return std::nullopt;
    QString tail = text.mid(position + 1);
    text.truncate(position);
    return tail;
}

Part repaired(const Part &text, URLPart part) {
    return text ? Part(percentRepaired(*text, part)) : std::nullopt;
}

// For plain text, where "%" is data: "%41" becomes "%2541", while repaired() would keep it.
Part encoded(const Part &text, URLPart part) {
    return text ? Part(percentEncoded(text->toUtf8(), part)) : std::nullopt;
}

Part decoded(const Part &text) {
    return text ? Part(percentDecoded(*text)) : std::nullopt;
}

// An empty part still writes its prefix, so the "?" of "a?" survives.
QString prefixed(QChar prefix, const Part &text) {
    return text ? prefix + *text : QString();
}

// The -1 matches no port that readPort() accepts, so a special scheme without a default, such as
// "file", keeps the port it was given.
int defaultPort(QStringView scheme) {
    for (const auto &[name, port] :
         {std::pair(u"http", 80), {u"https", 443}, {u"ws", 80}, {u"wss", 443}, {u"ftp", 21}}) {
        if (scheme.compare(name, Qt::CaseInsensitive) == 0)
            return port;
    }
    return -1;
}

bool isTabOrLineBreak(QChar character) {
    return character == u'\t' || character == u'\n' || character == u'\r';
}

/// Drops C0 controls and blanks at the ends and tabs and line breaks anywhere, and mends half surrogate pairs.
QString withoutIgnoredCharacters(const QString &text) {
    const auto isIgnoredAtEnds = [](QChar character) { return character.unicode() <= 0x20; };
    if (!text.isEmpty() && !isIgnoredAtEnds(text.front()) && !isIgnoredAtEnds(text.back()) &&
        std::ranges::none_of(text,
                             [&](QChar character) { return isTabOrLineBreak(character) || character.isSurrogate(); }))
        return text;
    qsizetype begin = 0, end = text.size();
    while (begin < end && isIgnoredAtEnds(text[begin]))
        ++begin;
    while (end > begin && isIgnoredAtEnds(text[end - 1]))
        --end;
    QString result;
    result.reserve(end - begin);
    for (qsizetype index = begin; index < end; ++index) {
        if (!isTabOrLineBreak(text[index]))
            result.append(text[index]);
    }
    // Mending comes last, since dropping a line break can bring the two halves of a pair together.
    return wellFormed(result);
}

/// A link as a browser reads it before taking it apart: https://url.spec.whatwg.org/#concept-basic-url-parser. In the
/// special schemes "\\" is "/" up to the query, and any run of slashes after the scheme starts the authority.
QString asBrowsersRead(const QString &text) {
    QString result = withoutIgnoredCharacters(text);
    // Read the view only before the edits below, which may move or change the text it looks at.
    const QStringView view(result);
    const qsizetype colon = view.indexOf(u':');
    if (colon < 0 || !isScheme(view.left(colon)) || !isSpecialScheme(view.left(colon)))
        return result;
    const bool isFile = view.left(colon).compare(u"file", Qt::CaseInsensitive) == 0;
    qsizetype end = colon + 1;
    while (end < view.size() && view[end] != u'?' && view[end] != u'#')
        ++end;
    const qsizetype slashes = std::find_if(view.begin() + colon + 1, view.begin() + end,
                                           [](QChar character) { return character != u'/' && character != u'\\'; }) -
                              view.begin() - colon - 1;

    // Only a link that needs it is copied.
    if (view.left(end).contains(u'\\'))
        std::replace(result.begin() + colon + 1, result.begin() + end, u'\\', u'/');
    if (!isFile && colon + 1 + slashes < end && slashes != 2)
        result.replace(colon + 1, slashes, "//");
    return result;
}

bool isSingleDot(QStringView segment) {
    return segment == u"." || segment.compare(u"%2e", Qt::CaseInsensitive) == 0;
}

bool isDoubleDot(QStringView segment) {
    return std::ranges::any_of(std::array{u"..", u".%2e", u"%2e.", u"%2e%2e"}, [&](const char16_t *spelling) {
        return segment.compare(spelling, Qt::CaseInsensitive) == 0;
    });
}

/// The path that a browser requests: "." and ".." in any spelling are resolved, and one that ends the path leaves
/// its "/". https://url.spec.whatwg.org/#path-state
QString withoutDotSegments(const QString &path) {
    if (!path.startsWith('/') || (!path.contains(u"/.") && !path.contains(u"/%2e", Qt::CaseInsensitive)))
        return path;
    // Without its first "/", "/a/b/../c" splits into "a", "b", ".." and "c"; the ".." drops "b"
    // and leaves "/a/c".
    const QList<QStringView> segments = QStringView(path).sliced(1).split(u'/');
    QList<QStringView> kept;
    for (qsizetype index = 0; index < segments.size(); ++index) {
        const bool isLast = index == segments.size() - 1;
        if (isDoubleDot(segments[index])) {
            if (!kept.isEmpty())
                kept.removeLast();
        } else if (!isSingleDot(segments[index])) {
            kept.append(segments[index]);
            continue;
        }
        // A dot segment at the end leaves an empty one behind: "/a/b/.." becomes "/a/", not "/a".
        if (isLast)
            kept.append(QStringView());
    }
    QString result;
    for (const QStringView segment : kept)
        result += '/' + segment.toString();
    return result.isEmpty() ? "/" : result;
}

} // namespace

bool isSpecialScheme(QStringView scheme) {
    return std::ranges::any_of(std::array{u"http", u"https", u"ws", u"wss", u"ftp", u"file"},
                               [&](const char16_t *name) { return scheme.compare(name, Qt::CaseInsensitive) == 0; });
}

std::optional<URLComponents> URLComponents::parse(const QString &text) {
    URLComponents components;
    QString rest = asBrowsersRead(text);
    // The fragment goes first because it may hold a "?": "a#b?c" has no query, only the fragment
    // "b?c".
    components.m_fragment = repaired(takeAfter(rest, '#'), URLPart::fragment);
    components.m_query = repaired(takeAfter(rest, '?'), URLPart::query);

    // A colon after a slash belongs to the path, as in "a/b:c"; one at the very start leaves an
    // empty scheme, which is refused.
    if (const qsizetype colon = rest.indexOf(':'); colon >= 0 && !QStringView(rest).left(colon).contains('/')) {
        components.m_scheme = rest.left(colon);
        rest.remove(0, colon + 1);
        if (!isScheme(*components.m_scheme))
            return std::nullopt;
    }
    if (rest.startsWith("//")) {
        const QString authority = rest.section('/', 2, 2);
        rest.remove(0, 2 + authority.size());
        if (!components.parseAuthority(authority))
            return std::nullopt;
    }
    components.setPercentEncodedPath(rest);

    // Another scheme's host keeps characters that a browser sends as they are, such as "{" or a stray "%".
    URLComponents checked = components;
    checked.m_host = repaired(components.m_host, URLPart::host);
    const Part whole = checked.string();
    return whole && isURIReference(*whole) ? std::optional(components) : std::nullopt;
}

bool URLComponents::parseAuthority(const QString &authority) {
    // The last "@" ends the credentials and the first ":" in them starts the password:
    // "a@b:c:d@host" gives the user "a%40b" and the password "c:d".
    const qsizetype at = authority.lastIndexOf('@');
    if (at >= 0) {
        QString user = authority.left(at);
        m_password = repaired(takeAfter(user, ':'), URLPart::password);
        m_user = repaired(user, URLPart::user);
    }
    QString host = authority.mid(at + 1);
    // Colons inside brackets belong to an IPv6 address. In "[::1]:80" the last colon, at 5, lies
    // behind the bracket at 4 and starts a port; in "[::1]" it lies at 2 and does not.
    if (const qsizetype colon = host.lastIndexOf(':'); colon > host.lastIndexOf(']')) {
        m_port = host.mid(colon + 1);
        host.truncate(colon);
    }
    const bool isSpecial = m_scheme && isSpecialScheme(*m_scheme);
    // Credentials or a port need a host to belong to.
    if (host.isEmpty() && (at >= 0 || m_port))
        return false;
    if (m_port && !readPort(isSpecial))
        return false;
    if (host.isEmpty()) {
        m_host = host;
        return !isSpecial || m_scheme->compare(u"file", Qt::CaseInsensitive) == 0;
    }
    const auto read = browsersHost(host, isSpecial);
    if (!read)
        return false;
    // An IPv6 address is stored in the form that browsersHost() gives it, brackets included, since
    // percentRepaired() would encode them.
    if (read->startsWith('[') || !isSpecial) {
        m_host = read;
        return true;
    }
    // A plain name keeps its letter case, as valid text is kept byte for byte; anything else is written as a browser
    // reads it, so that what arrives names the host that the browser will connect to.
    const QString written = percentRepaired(host, URLPart::host);
    const bool isPlain =
        isASCII(host) && !host.contains('%') && written == host && !host.contains(u"xn--", Qt::CaseInsensitive);
    m_host = isPlain ? written : percentRepaired(*read, URLPart::host);
    return true;
}

/// A browser reads the port as a number, and a scheme's default port in any spelling as none at all.
bool URLComponents::readPort(bool isSpecial) {
    const QString &digits = *m_port;
    if (!std::ranges::all_of(digits, [](QChar character) { return character >= u'0' && character <= u'9'; }))
        return false;
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits[zeros] == u'0')
        ++zeros;
    const QStringView significant = QStringView(digits).mid(zeros);
    // Leading zeros do not count towards the size, so "000080" passes as 80. The size is tested
    // first, which keeps toInt() from overflowing.
    if (significant.size() > 5 || significant.toInt() > 65535)
        return false;
    // The reset ends the text that `digits` and `significant` refer to, so nothing may read them
    // afterwards. In "https" the port "0443" goes, while "08443" stays as written.
    if (digits.isEmpty() || (isSpecial && significant.toInt() == defaultPort(*m_scheme)))
        m_port.reset();
    return true;
}

std::optional<QString> URLComponents::string() const {
    const bool hasAuthority = m_user || m_password || m_host || m_port;
    // A path such as "b" would run into the host before it, and without an authority "//b" would
    // be read as one; neither can be written.
    if (hasAuthority ? !m_path.isEmpty() && !m_path.startsWith('/') : m_path.startsWith("//"))
        return std::nullopt;

    QString text = m_scheme ? *m_scheme + ':' : QString();
    if (hasAuthority) {
        text += "//";
        if (m_user || m_password)
            text += m_user.value_or("") + prefixed(':', m_password) + '@';
        text += m_host.value_or("") + prefixed(':', m_port);
    }
    if (text.isEmpty()) {
        // A colon in the first segment would read as the end of a scheme.
        const QString first = m_path.section('/', 0, 0);
        text = QString(first).replace(':', "%3A") + m_path.mid(first.size());
    } else {
        text += m_path;
    }
    return text + prefixed('?', m_query) + prefixed('#', m_fragment);
}

Part URLComponents::user() const {
    return decoded(m_user);
}

Part URLComponents::password() const {
    return decoded(m_password);
}

Part URLComponents::host() const {
    if (!m_host)
        return std::nullopt;
    return unicodeHost(percentDecoded(*m_host));
}

std::optional<qint64> URLComponents::port() const {
    bool isNumber = false;
    const qint64 number = m_port.value_or(QString()).toLongLong(&isNumber);
    return isNumber ? std::optional(number) : std::nullopt;
}

QString URLComponents::path() const {
    return percentDecoded(m_path);
}

Part URLComponents::query() const {
    return decoded(m_query);
}

Part URLComponents::fragment() const {
    return decoded(m_fragment);
}

std::optional<QList<URLQueryItem>> URLComponents::percentEncodedQueryItems() const {
    if (!m_query)
        return std::nullopt;
    QList<URLQueryItem> items;
    if (m_query->isEmpty())
        return items;
    // Splitting "a=1&b&c=x=y" gives "a" with "1", "b" with no value and "c" with "x=y", since only
    // the first "=" counts.
    for (QString name : m_query->split('&')) {
        const Part value = takeAfter(name, '=');
        items.append({name, value});
    }
    return items;
}

std::optional<QList<URLQueryItem>> URLComponents::queryItems() const {
    // Decoded only after the split, so that the "%26" in "a=1%262" ends up as "&" within one
    // value.
    auto items = percentEncodedQueryItems();
    if (items) {
        for (URLQueryItem &item : *items)
            item = {percentDecoded(item.name), decoded(item.value)};
    }
    return items;
}

void URLComponents::setScheme(const Part &scheme) {
    // An invalid scheme is ignored and the old one stays. Host and path are not read anew for the
    // new scheme.
    if (!scheme || isScheme(*scheme))
        m_scheme = scheme;
}

void URLComponents::setUser(const Part &user) {
    m_user = encoded(user, URLPart::user);
}

void URLComponents::setPassword(const Part &password) {
    m_password = encoded(password, URLPart::password);
}

void URLComponents::setHost(const Part &host) {
    // Brackets survive only around an address that browsersHost() accepts; otherwise they are
    // encoded like other forbidden characters.
    if (!host)
        m_host = host;
    else if (const auto address = host->startsWith('[') ? browsersHost(*host, true) : std::nullopt)
        m_host = address;
    else
        m_host = encoded(*host, URLPart::host);
    // A missing host fails the first test, so the dereference is not reached. In "https" a name
    // such as "bücher.example" is turned from escapes into Punycode; one that a browser refuses
    // keeps its escapes.
    if (m_host && !isASCII(*host) && m_scheme && isSpecialScheme(*m_scheme)) {
        if (const auto read = browsersHost(*m_host, true))
            m_host = repaired(*read, URLPart::host);
    }
}

void URLComponents::setPort(std::optional<qint64> port) {
    if (!port)
        m_port.reset();
    else if (*port >= 0)
        m_port = QString::number(*port);
}

// For plain text, so a "%" becomes "%25"; dot segments stay, unlike in setPercentEncodedPath()
// with a special scheme.
void URLComponents::setPath(const QString &path) {
    m_path = percentEncoded(path.toUtf8(), URLPart::path);
}

void URLComponents::setPercentEncodedPath(const QString &path) {
    m_path = percentRepaired(path, URLPart::path);
    if (m_scheme && isSpecialScheme(*m_scheme))
        m_path = withoutDotSegments(m_path);
}

void URLComponents::setQuery(const Part &query) {
    m_query = encoded(query, URLPart::query);
}

void URLComponents::setFragment(const Part &fragment) {
    m_fragment = encoded(fragment, URLPart::fragment);
}

void URLComponents::setQueryItems(const QList<URLQueryItem> &items) {
    QList<URLQueryItem> encodedItems;
    // The value gets the stricter set for names, which turns "=" into "%3D" as well: "a" with
    // "b=c" gives "a=b%3Dc". The repair in setPercentEncodedQueryItems() leaves these escapes
    // alone.
    for (const auto &[name, value] : items)
        encodedItems.append({*encoded(name, URLPart::queryName), encoded(value, URLPart::queryName)});
    setPercentEncodedQueryItems(encodedItems);
}

void URLComponents::setPercentEncodedQueryItems(const QList<URLQueryItem> &items) {
    // Items without a value write no "=". An empty list leaves an empty query, not a missing one,
    // so string() still writes the "?".
    QStringList texts;
    for (const auto &[name, value] : items)
        texts.append(percentRepaired(name, URLPart::queryName) + prefixed('=', repaired(value, URLPart::queryValue)));
    m_query = texts.join('&');
}
