/*
 * Puts a link's parts before scripts as the text properties of one object. Every read and write
 * ends at the single URLComponents the object holds, either directly or through an accessor here
 * that adds rules of its own. Text properties are optional in both directions, so a part that is
 * absent reads as undefined. The object must be owned by a shared_ptr, because searchParams hands
 * out a view that keeps it alive and writes back into the same components.
 */
#include "script-runner/objects/URLJS.h"

#include "script-runner/objects/URLSearchParamsJS.h"

namespace {

/// A sign and ASCII digits only.
std::optional<qint64> readPort(const QString &text) {
    const QStringView digits = QStringView(text).sliced(text.startsWith('+') || text.startsWith('-'));
    bool fits = false;
    const qint64 port = text.toLongLong(&fits);
    // The conversion skips surrounding white space, so " 80" passes it and fails only here. An
    // empty text or a lone sign has no digits to fail on, and is refused by the conversion.
    const auto isDigit = [](QChar character) { return character >= '0' && character <= '9'; };
    return fits && std::ranges::all_of(digits, isDigit) ? std::optional(port) : std::nullopt;
}

/// Calls an accessor of the object, or directly one of its components.
template <typename Accessor, typename... Arguments>
auto access(URLJS &url, Accessor accessor, const Arguments &...arguments) {
    // A pointer to a member of URLComponents cannot be invoked on a URLJS, so the test picks the
    // target at compile time.
    if constexpr (std::is_invocable_v<Accessor, URLJS &, Arguments...>)
        return std::invoke(accessor, url, arguments...);
    else
        return std::invoke(accessor, url.components(), arguments...);
}

template <typename Getter, typename Setter>
NativeClass::Property textProperty(const char *name, Getter get, Setter set) {
    return {name, exported<URLJS>([get](URLJS &url) { return orUndefined<QString>(access(url, get)); }),
            exported<URLJS>([set](URLJS &url, const NativeArguments &value) { access(url, set, value.text()); })};
}

} // namespace

// Built on the first call and shared by all instances, so it may hold member pointers but nothing
// of one object.
const NativeClass &URLJS::nativeClass() const {
    static const NativeClass members{
        .name = "URL",
        .properties = {
            // Misspelt, but scripts rely on it.
            textProperty("fragement", &URLComponents::fragment, &URLComponents::setFragment),
            textProperty("fragment", &URLComponents::fragment, &URLComponents::setFragment),
            textProperty("host", &URLJS::host, &URLJS::setHost),
            textProperty("hostname", &URLComponents::host, &URLComponents::setHost),
            textProperty("href", &URLJS::href, &URLJS::setHref),
            textProperty("password", &URLComponents::password, &URLComponents::setPassword),
            textProperty("pathname", &URLComponents::percentEncodedPath, &URLJS::setPathname),
            textProperty("port", &URLJS::port, &URLJS::setPort),
            textProperty("protocol", &URLComponents::scheme, &URLJS::setProtocol),
            textProperty("search", &URLComponents::query, &URLComponents::setQuery),
            {"searchParams", exported<URLJS>(&URLJS::searchParams), exported<URLJS>(&URLJS::setSearchParams)},
            textProperty("username", &URLComponents::user, &URLComponents::setUser),
        }};
    return members;
}

URLJS::Text URLJS::href() const {
    const auto formed = url();
    return formed ? Text(formed->absoluteString()) : std::nullopt;
}

// Text that does not parse empties all parts; the former link is not kept.
void URLJS::setHref(const Text &text) {
    m_components = URLComponents::parse(text.value_or(QString())).value_or(URLComponents());
}

URLJS::Text URLJS::host() const {
    const auto number = m_components.port();
    const QString scheme = m_components.scheme().value_or(QString()).toLower();
    // Port 8080 under http gives "a.example:8080", while 443 under https gives "a.example".
    // Without a scheme the port is left out too.
    if (!number || scheme.isEmpty() || (number == 80 && scheme == "http") || (number == 443 && scheme == "https"))
        return m_components.host();
    return m_components.host().value_or(QString()) + ':' + *port();
}

void URLJS::setHost(const Text &text) {
    if (!text)
        return m_components.setHost(std::nullopt);

    // "a.example:8080" sets both parts. "a.example" and "a.example:" leave the port as it was,
    // "a.example:x" clears it, and colons alone change nothing.
    QStringView rest = *text;
    while (rest.startsWith(':'))
        rest = rest.sliced(1);
    if (rest.isEmpty())
        return;
    // The colons of an IPv6 address start no port.
    const qsizetype colon = rest.indexOf(':', rest.startsWith('[') ? rest.indexOf(']') + 1 : 0);
    if (colon >= 0 && colon + 1 < rest.size())
        setPort(rest.sliced(colon + 1).toString());
    m_components.setHost((colon < 0 ? rest : rest.first(colon)).toString());
}

URLJS::Text URLJS::port() const {
    const auto number = m_components.port();
    return number ? Text(QString::number(*number)) : std::nullopt;
}

void URLJS::setPort(const Text &text) {
    m_components.setPort(readPort(text.value_or(QString())));
}

void URLJS::setProtocol(const Text &text) {
    m_components.setScheme(text && text->isEmpty() ? std::nullopt : text);
}

void URLJS::setPathname(const Text &text) {
    m_components.setPercentEncodedPath(text.value_or(QString()));
}

TemporaryObject URLJS::searchParams() {
    return {std::make_shared<URLSearchParamsJS>(shared_from_this())};
}

void URLJS::setSearchParams(const NativeArguments &value) {
    const auto view = std::dynamic_pointer_cast<URLSearchParamsJS>(value.object());
    if (!view)
        return;
    // Collected in full before the write, since the view may belong to this very link. Items come
    // out grouped by name: "a=1&b=2&a=3" becomes a=1, a=3, b=2.
    QList<URLQueryItem> items;
    for (const QString &name : view->keys()) {
        for (const QString &text : view->getAll(name).value_or(QStringList()))
            items.append({name, text});
    }
    m_components.setPercentEncodedQueryItems(items);
}
