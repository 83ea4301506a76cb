#include "platform/plist/StringsFile.h"

#include "platform/text/Error.h"

#include <QFile>
#include <QLibrary>
#include <QRegularExpression>
#include <QStringDecoder>

#include <plist/plist.h>

namespace {

/// libplist is loaded on first use: Debian has no static one, and linking it would slow down every start.
QFunctionPointer resolve(const char *name) {
    static QLibrary library(QStringLiteral(NADRIX_LIBPLIST));
    if (const QFunctionPointer function = library.resolve(name))
        return function;
    throw Error(library.errorString());
}

#define LIBPLIST(function) reinterpret_cast<decltype(&(function))>(resolve(#function))

std::optional<StringTable> parsePropertyList(const QByteArray &bytes) {
    plist_t root = nullptr;
    (bytes.startsWith("bplist") ? LIBPLIST(plist_from_bin) : LIBPLIST(plist_from_xml))(bytes.constData(),
                                                                                       uint32_t(bytes.size()), &root);
    if (!root)
        throw Error("the property list is damaged");
    const std::shared_ptr<void> rootOwner(root, LIBPLIST(plist_free));
    const auto typeOf = LIBPLIST(plist_get_node_type);
    const auto textOf = LIBPLIST(plist_get_string_ptr);
    const auto nextItem = LIBPLIST(plist_dict_next_item);
    if (typeOf(root) != PLIST_DICT)
        return std::nullopt;

    plist_dict_iter iterator = nullptr;
    LIBPLIST(plist_dict_new_iter)(root, &iterator);
    const std::shared_ptr<void> iteratorOwner(iterator, free);
    StringTable table;
    while (true) {
        char *key = nullptr;
        plist_t value = nullptr;
        nextItem(root, iterator, &key, &value);
        const std::shared_ptr<void> keyOwner(key, free);
        if (!value)
            return table;
        if (typeOf(value) != PLIST_STRING)
            return std::nullopt;
        table.insert(key, textOf(value, nullptr));
    }
}

QString decoded(const QByteArray &bytes) {
    // Without a byte-order mark, UTF-16 shows in the zero half of the first character.
    const auto unmarked = bytes.indexOf('\0') == 0   ? QStringConverter::Utf16BE
                          : bytes.indexOf('\0') == 1 ? QStringConverter::Utf16LE
                                                     : QStringConverter::Utf8;
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(unmarked));
    const QString text = decoder(bytes);
    if (decoder.hasError())
        throw Error("the text is neither UTF-8 nor UTF-16");
    return text;
}

QChar escapedCharacter(QStringView code) {
    if (code.size() == 5)
        return QChar(code.mid(1).toUShort(nullptr, 16));
    if (code[0] >= '0' && code[0] <= '7')
        return QChar(code.toUShort(nullptr, 8));
    const qsizetype control = QStringView(u"abfnrtv").indexOf(code[0]);
    return control < 0 ? code[0] : QChar("\a\b\f\n\r\t\v"[control]);
}

QString unquoted(const QString &token) {
    if (!token.startsWith('"'))
        return token;
    static const QRegularExpression escape(R"((?s)\\([Uu][0-9A-Fa-f]{4}|[0-7]{1,3}|[\x{0}-\x{FFFF}]))");
    const QString body = token.mid(1, token.size() - 2);
    QString text;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &match : escape.globalMatch(body)) {
        text += body.mid(copied, match.capturedStart() - copied) + escapedCharacter(match.capturedView(1));
        copied = match.capturedEnd();
    }
    return text + body.mid(copied);
}

StringTable parsePairs(const QString &text) {
    static const QString gap = R"((?:\s++|//[^\n]*+|/\*.*?\*/)*+)";
    static const QString token = R"(("(?:[^"\\]++|\\.)*+"|[\w$/:.-]++))";
    // A key that stands alone is its own value. The empty last match is the end of the text.
    static const QRegularExpression pair("(?s)\\G" + gap + "(?:" + token + gap + "(?:=" + gap + token + gap +
                                         ")?;|\\z)");
    StringTable table;
    for (const QRegularExpressionMatch &match : pair.globalMatch(text)) {
        if (!match.hasCaptured(1))
            return table;
        table.insert(unquoted(match.captured(1)), unquoted(match.captured(match.hasCaptured(2) ? 2 : 1)));
    }
    throw Error("the text is not a list of pairs");
}

} // namespace

std::optional<StringTable> readStringsFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(path + ": " + file.errorString());
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("bplist"))
        return parsePropertyList(bytes);
    const QString text = decoded(bytes);
    return text.startsWith('<') ? parsePropertyList(text.toUtf8()) : parsePairs(text);
}
