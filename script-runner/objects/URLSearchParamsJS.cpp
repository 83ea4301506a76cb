/*
 * Lets scripts read and change the query of a link without keeping a copy of it. Reads fetch the
 * items from the parent anew, and changes build a new list and write it back whole, so edits made
 * through the link or another view show at the next call. Names from scripts are encoded once on
 * the way in and then compared exactly.
 */
#include "script-runner/objects/URLSearchParamsJS.h"

#include "platform/url/PercentEncoding.h"

namespace {

using View = URLSearchParamsJS;

/// Encoded as it would be stored, so that an item is found under the name it was added with.
QString nameIn(const NativeArguments &arguments) {
    return percentRepaired(arguments.text(0).value_or(QString()), URLPart::queryName);
}

// The body may be a member function or a lambda taking the view first; std::invoke calls both
// alike.
template <typename Body>
NativeClass::Method withName(const char *method, Body body) {
    return {method, exported<View>([body](View &view, const NativeArguments &arguments) {
                return std::invoke(body, view, nameIn(arguments));
            })};
}

NativeClass::Method withNameAndValue(const char *method, void (View::*body)(const QString &, const QString &)) {
    return {method, exported<View>([body](View &view, const NativeArguments &arguments) {
                // Only the name is encoded here. A missing value becomes an empty text, so the
                // item still has a value.
                const QString name = nameIn(arguments);
                (view.*body)(name, arguments.text(1).value_or(QString()));
            })};
}

} // namespace

const NativeClass &URLSearchParamsJS::nativeClass() const {
    static const NativeClass members{
        .name = "URLSearchParams",
        .methods = {
            withNameAndValue("append", &View::append),
            withName("delete", &View::remove),
            withName("get", [](View &view, const QString &name) { return orUndefined(view.get(name)); }),
            withName("getAll", [](View &view, const QString &name) { return orUndefined(view.getAll(name)); }),
            withName("has", &View::has),
            withNameAndValue("set", &View::set),
            {"keys", exported<View>(&View::keys)},
        }};
    return members;
}

void URLSearchParamsJS::append(const QString &name, const QString &value) {
    m_parent->components().setPercentEncodedQueryItems(items() << URLQueryItem{name, value});
}

void URLSearchParamsJS::remove(const QString &name) {
    // Returning early leaves a link without a query untouched instead of writing an empty list to
    // it.
    if (!hasQuery())
        return;
    QList<URLQueryItem> remaining = items();
    remaining.removeIf([&](const URLQueryItem &item) { return item.name == name; });
    m_parent->components().setPercentEncodedQueryItems(remaining);
}

void URLSearchParamsJS::set(const QString &name, const QString &value) {
    // The new item goes to the end and replaces all of that name: setting a to 3 in "a=1&b=2&a=5"
    // gives "b=2&a=3".
    remove(name);
    append(name, value);
}

std::optional<QString> URLSearchParamsJS::get(const QString &name) const {
    for (const URLQueryItem &item : items()) {
        // The first match decides, even without a value: for "a&a=1" this gives none, while getAll
        // gives "1".
        if (item.name == name)
            return item.value;
    }
    return std::nullopt;
}

std::optional<QStringList> URLSearchParamsJS::getAll(const QString &name) const {
    if (!hasQuery())
        return std::nullopt;
    QStringList values;
    for (const URLQueryItem &item : items()) {
        if (item.name == name && item.value)
            values.append(*item.value);
    }
    return values;
}

bool URLSearchParamsJS::has(const QString &name) const {
    // Goes by names alone, so an item without a value counts as present.
    return keys().contains(name);
}

QStringList URLSearchParamsJS::keys() const {
    QStringList names;
    for (const URLQueryItem &item : items())
        names.append(item.name);
    names.removeDuplicates();
    return names;
}

bool URLSearchParamsJS::hasQuery() const {
    return m_parent->components().percentEncodedQuery().has_value();
}

QList<URLQueryItem> URLSearchParamsJS::items() const {
    return m_parent->components().percentEncodedQueryItems().value_or(QList<URLQueryItem>());
}
