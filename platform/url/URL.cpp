#include "platform/url/URL.h"

#include "platform/url/PercentEncoding.h"

#include <QDir>
#include <QScopeGuard>
#include <QUrl>
#include <uriparser/Uri.h>

URL::URL(QString text, const URLComponents &components)
    : m_text(std::move(text)), m_components(std::make_shared<const URLComponents>(components)) {}

std::optional<URL> URL::parse(const QString &text) {
    const auto components = URLComponents::parse(text);
    return components ? fromComponents(*components) : std::nullopt;
}

std::optional<URL> URL::fromComponents(const URLComponents &components) {
    const auto text = components.string();
    if (!text || text->isEmpty())
        return std::nullopt;
    return URL(*text, components);
}

URL URL::fromFilePath(const QString &path) {
    URLComponents components;
    components.setScheme("file");
    components.setHost("");
    components.setPath(path.startsWith('/') ? path : QDir::currentPath() + '/' + path);
    return *fromComponents(components);
}

URL URL::properHomeDirectory() {
    const QString home = QDir::homePath();
    return fromFilePath(home.endsWith('/') ? home : home + '/');
}

std::optional<URL> URL::resolving(const QString &reference) const {
    const auto relative = parse(reference);
    if (!relative || !relative->scheme().isEmpty())
        return relative;
    const QByteArray baseText = m_text.toUtf8();
    const QByteArray relativeText = relative->m_text.toUtf8();
    UriUriA base{}, part{}, whole{};
    const auto cleanUp = qScopeGuard([&] {
        std::ranges::for_each(std::array{&base, &part, &whole}, uriFreeUriMembersA);
    });
    int length = 0;
    if (uriParseSingleUriA(&base, baseText, nullptr) || uriParseSingleUriA(&part, relativeText, nullptr) ||
        uriAddBaseUriA(&whole, &part, &base) || uriToStringCharsRequiredA(&whole, &length))
        return std::nullopt;
    QByteArray text(length, 0);
    uriToStringA(text.data(), &whole, length + 1, nullptr);
    return parse(QString::fromLatin1(text));
}

bool URL::hasScheme(const QString &scheme) const {
    return this->scheme().compare(scheme, Qt::CaseInsensitive) == 0;
}

namespace {

/// One part of an IPv4 address as a browser reads it: decimal, octal after "0", hexadecimal after "0x".
std::optional<quint64> ipv4Number(QStringView part) {
    int base = 10;
    if (part.size() >= 2 && part[0] == u'0' && (part[1] == u'x' || part[1] == u'X'))
        base = 16, part = part.mid(2);
    else if (part.size() >= 2 && part[0] == u'0')
        base = 8, part = part.mid(1);
    if (part.isEmpty() && base == 10)
        return std::nullopt;
    quint64 number = 0;
    for (const QChar character : part) {
        const int digit = QStringView(u"0123456789abcdef").indexOf(character.toLower());
        if (digit < 0 || digit >= base || number > 0xFFFFFFFF)
            return std::nullopt;
        number = number * base + digit;
    }
    return number;
}

/// A host that ends in a number is an IPv4 address to a browser, which opens "0x7f.1" at 127.0.0.1:
/// https://url.spec.whatwg.org/#concept-ipv4-parser
std::optional<QString> ipv4Address(const QString &host) {
    // Every such number starts with a digit.
    QStringView last = QStringView(host).chopped(host.endsWith('.') ? 1 : 0);
    last = last.mid(last.lastIndexOf(u'.') + 1);
    if (last.isEmpty() || !last.front().isDigit())
        return std::nullopt;
    QStringList parts = host.split('.');
    if (parts.size() > 1 && parts.back().isEmpty())
        parts.removeLast();
    if (parts.size() > 4 || !ipv4Number(parts.back()))
        return std::nullopt;
    quint64 address = 0;
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const auto number = ipv4Number(parts[index]);
        const bool isLast = index == parts.size() - 1;
        if (!number || *number >= (isLast ? quint64(1) << (8 * (5 - parts.size())) : 256))
            return std::nullopt;
        address = isLast ? address + *number : address + (*number << (8 * (3 - index)));
    }
    return QString("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 255)
        .arg((address >> 8) & 255)
        .arg(address & 255);
}

} // namespace

QString URL::host() const {
    const QString host = m_components->encodedHost().value_or(QString());
    if (host.startsWith('['))
        return host.mid(1, host.size() - 2);
    // An escaped international name is the same host as the name itself.
    QString decoded = percentDecoded(host);
    if (decoded.size() != decoded.toUtf8().size()) {
        if (const QString ace = QString::fromLatin1(QUrl::toAce(decoded)); !ace.isEmpty())
            decoded = ace;
    }
    const auto address = isSpecialScheme(scheme()) ? ipv4Address(decoded) : std::nullopt;
    return address.value_or(decoded);
}

QByteArray URL::fileSystemPath() const {
    return percentDecodedBytes(m_components->percentEncodedPath());
}

QString URL::userFriendlyRepresentation() const {
    if (scheme() != "file")
        return m_text;
    QString standardized = QDir::cleanPath(path());
    if (path().endsWith('/') && !standardized.endsWith('/'))
        standardized += '/';
    const QString home = properHomeDirectory().path();
    if (home != "/" && standardized.startsWith(home, Qt::CaseInsensitive))
        return '~' + standardized.mid(home.size() - 1);
    return standardized;
}
