/*
 * Turns bytes into URL text and back. Both encoders share one loop, which passes the bytes that
 * the given part of a URL allows and writes the others as escapes; they differ only in whether an
 * escape already there survives. Decoding relies on the same test for an escape, so both
 * directions agree on what counts as one.
 */
#include "platform/url/PercentEncoding.h"

#include <cctype>
#include <string_view>

namespace {

// Leaves out what would end or split the part: "@" and ":" in a user name, "&" and "=" in a query
// name, but only "&" in a query value, since a value begins at the first "=".
std::string_view allowedDelimiters(URLPart part) {
    switch (part) {
    case URLPart::user:
    case URLPart::host:
        return "&=";
    case URLPart::password:
        return "&=:";
    case URLPart::path:
        return "&=:@/";
    case URLPart::queryName:
        return ":@/?";
    case URLPart::queryValue:
        return "=:@/?";
    case URLPart::query:
    case URLPart::fragment:
        break;
    }
    return "&=:@/?";
}

bool isAllowed(char byte, URLPart part) {
    constexpr std::string_view everywhere = "-._~!$'()*+,;";
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           everywhere.find(byte) != std::string_view::npos ||
           allowedDelimiters(part).find(byte) != std::string_view::npos;
}

enum class Escapes { keep, encode };

QString encoded(const QByteArray &bytes, URLPart part, Escapes escapes) {
    constexpr char digits[] = "0123456789ABCDEF";
    QByteArray result;
    result.reserve(bytes.size());
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        const char byte = bytes[index];
        // With `keep`, "50%" becomes "50%25" but "%41" stays, its digits being allowed in every
        // part.
        if (isAllowed(byte, part) || (escapes == Escapes::keep && isEscapeAt(bytes, index)))
            result.append(byte);
        else
            result.append('%').append(digits[uchar(byte) >> 4]).append(digits[byte & 15]);
    }
    return QString::fromLatin1(result);
}

} // namespace

bool isEscapeAt(const QByteArray &bytes, qsizetype index) {
    // The size is tested before the digits are read; the index itself has to be valid.
    return bytes[index] == '%' && index + 2 < bytes.size() && std::isxdigit(uchar(bytes[index + 1])) &&
           std::isxdigit(uchar(bytes[index + 2]));
}

QString percentEncoded(const QByteArray &bytes, URLPart part) {
    return encoded(bytes, part, Escapes::encode);
}

QString percentRepaired(const QString &text, URLPart part) {
    return encoded(text.toUtf8(), part, Escapes::keep);
}

QByteArray percentDecodedBytes(const QString &text) {
    // QByteArray::fromPercentEncoding() garbles a "%" that starts no escape.
    const QByteArray bytes = text.toUtf8();
    QByteArray result;
    result.reserve(bytes.size());
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        if (isEscapeAt(bytes, index)) {
            result += QByteArray::fromHex(bytes.mid(index + 1, 2));
            index += 2;
        } else {
            result += bytes[index];
        }
    }
    return result;
}

QString percentDecoded(const QString &text) {
    return text.contains('%') ? QString::fromUtf8(QByteArrayView(percentDecodedBytes(text))) : text;
}
