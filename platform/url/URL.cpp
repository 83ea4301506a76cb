/*
 * Holds a link as finished text next to the parts it was built from. Each way of making one ends
 * in fromComponents(), where the text is written from the parts, so the two match and comparison
 * can rest on the text alone. Resolving a relative reference goes through uriparser and comes back
 * through parse(), which applies the browser's reading again. The display methods build their text
 * on demand and leave the link itself alone.
 */
#include "platform/url/URL.h"

#include "platform/url/Host.h"
#include "platform/url/PercentEncoding.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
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
    // uriparser's structures point into these bytes, so the bytes have to outlive them.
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
    // The length leaves out the closing null, for which QByteArray has room beyond its size.
    QByteArray text(length, 0);
    uriToStringA(text.data(), &whole, length + 1, nullptr);
    return parse(QString::fromLatin1(text));
}

bool URL::hasScheme(const QString &scheme) const {
    return this->scheme().compare(scheme, Qt::CaseInsensitive) == 0;
}

QString URL::host() const {
    const QString host = m_components->encodedHost().value_or(QString());
    const bool isSpecial = isSpecialScheme(scheme());
    const QString read = browsersHost(host, isSpecial).value_or(host);
    if (read.startsWith('['))
        return read.mid(1, read.size() - 2);
    return isSpecial ? read : percentDecoded(read);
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
    // The home path ends in "/", so "/home/me2" does not match "/home/me/"; "/home/me/docs"
    // becomes "~/docs".
    const QString home = properHomeDirectory().path();
    if (home != "/" && standardized.startsWith(home, Qt::CaseInsensitive))
        return '~' + standardized.mid(home.size() - 1);
    return standardized;
}

QString URL::displayString() const {
    const QString host = m_components->encodedHost().value_or(QString());
    const qsizetype start = scheme().size() + 3;
    if (isFileURL() || !host.contains(u"xn--", Qt::CaseInsensitive) || QStringView(m_text).mid(start - 3, 3) != u"://")
        return userFriendlyRepresentation();
    const qsizetype end = m_text.indexOf(QRegularExpression("[/?#]"), start);
    const qsizetype at = QStringView(m_text).left(end < 0 ? m_text.size() : end).lastIndexOf(u'@');
    const qsizetype hostStart = std::max(start, at + 1);
    if (QStringView(m_text).mid(hostStart, host.size()) != host)
        return m_text;
    return QString(m_text).replace(hostStart, host.size(), displayedHost(host));
}
