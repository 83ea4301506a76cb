/*
 * Brings a host into the form a browser would use, or gives nothing where a browser would refuse
 * it, and turns such hosts back into Unicode for people. browsersHost() treats brackets as IPv6
 * and merely escapes the hosts of other schemes; the rest are decoded, mapped to ASCII and only
 * then tested for IPv4, since mapping can turn full-width digits into plain ones. The Unicode
 * functions share one loop over the labels and differ in which results they accept. The ICU
 * objects are opened at first use and kept; where one fails to open, the functions that need it
 * refuse.
 */
#include "platform/url/Host.h"

#include "platform/url/PercentEncoding.h"

#include <QStringList>

#include <unicode/uidna.h>
#include <unicode/uspoof.h>

#include <algorithm>
#include <array>

namespace {

bool isASCII(QStringView text) {
    return std::ranges::all_of(text, [](QChar character) { return character.unicode() < 0x80; });
}

bool isForbiddenInHost(char16_t character) {
    // Zero is tested apart, because a view of a literal ends at its first null.
    return character == 0 || QStringView(u"\t\n\r #/:<>?@[\\]^|").contains(QChar(character));
}

bool isForbiddenInDomain(char16_t character) {
    return isForbiddenInHost(character) || character < 0x20 || character == u'%' || character == 0x7F;
}

int hexDigit(QChar character) {
    // Gives -1 for anything else, including the null character that ipv6Address() reads past the
    // end, so its digit loops stop there.
    return QStringView(u"0123456789abcdef").indexOf(character.toLower());
}

using Address = std::array<quint16, 8>;

/// https://url.spec.whatwg.org/#concept-ipv6-parser
std::optional<Address> ipv6Address(QStringView input) {
    Address address{};
    // `piece` is the next of the eight slots to fill; `compress` is the slot after the "::", or -1
    // while none was seen.
    int piece = 0, compress = -1;
    qsizetype pointer = 0;
    const auto at = [&](qsizetype index) { return index < input.size() ? input[index] : QChar(); };
    const auto isDigit = [](QChar character) { return character >= u'0' && character <= u'9'; };
    if (at(0) == u':') {
        if (at(1) != u':')
            return std::nullopt;
        pointer = 2;
        compress = ++piece;
    }
    while (pointer < input.size()) {
        if (piece == 8)
            return std::nullopt;
        if (at(pointer) == u':') {
            // A second "::" would leave open how many zeros each stands for.
            if (compress >= 0)
                return std::nullopt;
            ++pointer;
            compress = ++piece;
            continue;
        }
        int value = 0, length = 0;
        for (; length < 4 && hexDigit(at(pointer)) >= 0; ++pointer, ++length)
            value = value * 16 + hexDigit(at(pointer));
        if (at(pointer) == u'.') {
            // A dotted tail fills two slots, so it can start at slot 6 at the latest.
            if (length == 0 || piece > 6)
                return std::nullopt;
            pointer -= length;
            int numbersSeen = 0;
            while (pointer < input.size()) {
                if (numbersSeen > 0) {
                    if (at(pointer) != u'.' || numbersSeen >= 4)
                        return std::nullopt;
                    ++pointer;
                }
                if (!isDigit(at(pointer)))
                    return std::nullopt;
                int number = -1;
                for (; isDigit(at(pointer)); ++pointer) {
                    // A further digit after a leading zero is refused, so "0" passes and "01" does
                    // not.
                    if (number == 0)
                        return std::nullopt;
                    number = std::max(number, 0) * 10 + (at(pointer).unicode() - u'0');
                    if (number > 255)
                        return std::nullopt;
                }
                // Two numbers share a slot: 127 and 0 make 0x7f00, then 0 and 1 make 1.
                address[piece] = quint16(address[piece] * 0x100 + number);
                if (++numbersSeen == 2 || numbersSeen == 4)
                    ++piece;
            }
            if (numbersSeen != 4)
                return std::nullopt;
            break;
        }
        if (at(pointer) == u':') {
            // A single colon at the very end has no piece after it.
            if (++pointer == input.size())
                return std::nullopt;
        } else if (pointer < input.size()) {
            return std::nullopt;
        }
        address[piece++] = quint16(value);
    }
    // Moves the pieces after "::" to the end, last one first, and the zeros there into the gap.
    // "::1" has its 1 in slot 1 with `compress` 1 and `piece` 2, so one swap brings it to slot 7.
    // Without "::" all eight must have been given.
    if (compress >= 0) {
        for (int swaps = piece - compress, index = 7; index != 0 && swaps > 0; --index, --swaps)
            std::swap(address[index], address[compress + swaps - 1]);
    } else if (piece != 8) {
        return std::nullopt;
    }
    return address;
}

/// The first longest run of two or more zero pieces becomes "::".
QString ipv6Text(const Address &address) {
    // Starting at 1 leaves a lone zero piece written out, and the strict comparison below keeps
    // the first of equally long runs.
    int compress = -1, longest = 1;
    for (int start = 0; start < 8;) {
        int end = start;
        while (end < 8 && address[end] == 0)
            ++end;
        if (end - start > longest)
            compress = start, longest = end - start;
        // A piece that is not zero leaves `end` at `start`, so the step of one keeps the loop
        // moving.
        start = std::max(end, start + 1);
    }
    QString text = "[";
    for (int index = 0; index < 8; ++index) {
        if (index == compress) {
            // After an earlier piece its own colon is already there, so one more completes the
            // "::", as in "1::2".
            text += index == 0 ? "::" : ":";
            index += longest - 1;
            continue;
        }
        text += QString::number(address[index], 16);
        if (index != 7)
            text += ':';
    }
    return text + ']';
}

/// One part of an IPv4 address: decimal, octal after "0", hexadecimal after "0x".
std::optional<quint64> ipv4Number(QStringView part) {
    // A lone "0" stays decimal. "0x" leaves no digits and counts as 0, whereas "08" fails because
    // 8 is no octal digit.
    int base = 10;
    if (part.size() >= 2 && part[0] == u'0' && (part[1] == u'x' || part[1] == u'X'))
        base = 16, part = part.mid(2);
    else if (part.size() >= 2 && part[0] == u'0')
        base = 8, part = part.mid(1);
    if (part.isEmpty() && base == 10)
        return std::nullopt;
    // An overflowing number is still a number, and too large for any address.
    constexpr quint64 tooLarge = quint64(1) << 40;
    quint64 number = 0;
    for (const QChar character : part) {
        const int digit = hexDigit(character);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        // The cap lies above 2^32, the largest limit a part is compared with, and low enough that
        // the next multiplication cannot wrap.
        number = std::min(number * base + digit, tooLarge);
    }
    return number;
}

/// A name that ends in a number is an IPv4 address or nothing: a browser opens "0x7f.1" at 127.0.0.1 and refuses
/// "a.999999999999". https://url.spec.whatwg.org/#concept-ipv4-parser
std::optional<std::optional<QString>> ipv4Address(const QString &host) {
    // The outer optional is empty when the host is an ordinary name; the inner one is empty when
    // it ends in a number but is no valid address, and must be refused.
    QStringList parts = host.split('.');
    if (parts.size() > 1 && parts.back().isEmpty())
        parts.removeLast();
    const QString &last = parts.back();
    // Plain digits count even where ipv4Number() fails: "a.09" ends in a number, though 09 is not
    // valid octal, and so is refused instead of passing as a name.
    const bool endsInNumber =
        !last.isEmpty() &&
        (std::ranges::all_of(last, [](QChar c) { return c >= u'0' && c <= u'9'; }) || ipv4Number(last).has_value());
    if (!endsInNumber)
        return std::nullopt;
    if (parts.size() > 4)
        return std::optional<QString>();
    quint64 address = 0;
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const auto number = ipv4Number(parts[index]);
        const bool isLast = index == parts.size() - 1;
        // The last part fills all bytes that the others leave. In "127.1" it may take three, so
        // anything below 2^24 fits, and 127 shifted by 24 bits plus 1 gives 127.0.0.1.
        if (!number || *number >= (isLast ? quint64(1) << (8 * (5 - parts.size())) : 256))
            return std::optional<QString>();
        address = isLast ? address + *number : address + (*number << (8 * (3 - index)));
    }
    return QString("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 255)
        .arg((address >> 8) & 255)
        .arg(address & 255);
}

const UIDNA *idna() {
    // The flags of https://url.spec.whatwg.org/#concept-domain-to-ascii; hyphens and lengths go unchecked.
    static const UIDNA *const instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        const UIDNA *opened = uidna_openUTS46(UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII |
                                                  UIDNA_NONTRANSITIONAL_TO_UNICODE,
                                              &status);
        return U_SUCCESS(status) ? opened : nullptr;
    }();
    return instance;
}

// ICU reports these whatever flags it was opened with, so converted() masks them out.
constexpr uint32_t uncheckedErrors = UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG |
                                     UIDNA_ERROR_DOMAIN_NAME_TOO_LONG | UIDNA_ERROR_LEADING_HYPHEN |
                                     UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;

constexpr uint32_t undecodableErrors = UIDNA_ERROR_PUNYCODE | UIDNA_ERROR_INVALID_ACE_LABEL;

template <typename Convert>
std::optional<QString> converted(const QString &input, Convert convert, uint32_t tolerated = 0) {
    if (!idna())
        return std::nullopt;
    QString output(std::max(qsizetype(64), input.size() * 4), Qt::Uninitialized);
    for (;;) {
        UIDNAInfo info = UIDNA_INFO_INITIALIZER;
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            convert(idna(), reinterpret_cast<const UChar *>(input.utf16()), int32_t(input.size()),
                    reinterpret_cast<UChar *>(output.data()), int32_t(output.size()), &info, &status);
        // ICU gives the length it needs on overflow, so the second round fits. The error info
        // starts afresh each time.
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            output.resize(length);
            continue;
        }
        if (U_FAILURE(status) || (info.errors & ~(uncheckedErrors | tolerated)))
            return std::nullopt;
        output.resize(length);
        return output;
    }
}

bool startsWithACE(QStringView label) {
    return label.startsWith(u"xn--", Qt::CaseInsensitive);
}

/// https://url.spec.whatwg.org/#concept-domain-to-ascii
std::optional<QString> domainToASCII(QString domain) {
    const bool hasACE = std::ranges::any_of(QStringView(domain).split(u'.'), startsWithACE);
    std::optional<QString> ascii;
    if (isASCII(domain)) {
        // An ASCII label that merely looks like Punycode passes as it is, lowercased.
        if (hasACE && !converted(domain, uidna_nameToASCII, undecodableErrors))
            return std::nullopt;
        ascii = domain.toLower();
    } else {
        // Newer Unicode maps the capital sharp s to ß, which ICU's data of Debian 12 does not know yet.
        domain.replace(QChar(0x1E9E), QChar(0xDF));
        ascii = converted(domain, uidna_nameToASCII);
    }
    // Has to follow the mapping, which can itself produce forbidden characters: a full-width slash
    // becomes "/".
    if (!ascii || ascii->isEmpty() ||
        std::ranges::any_of(*ascii, [](QChar c) { return isForbiddenInDomain(c.unicode()); }))
        return std::nullopt;
    return ascii;
}

const USpoofChecker *spoofChecker() {
    static const USpoofChecker *const instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker *checker = uspoof_open(&status);
        uspoof_setChecks(checker, USPOOF_RESTRICTION_LEVEL | USPOOF_INVISIBLE | USPOOF_MIXED_NUMBERS, &status);
        uspoof_setRestrictionLevel(checker, USPOOF_MODERATELY_RESTRICTIVE);
        return U_SUCCESS(status) ? checker : nullptr;
    }();
    return instance;
}

/// A label wholly of another script whose letters all pass for Latin ones, such as a Cyrillic "scope".
bool passesForLatin(const QString &label) {
    // A label in one script meets the restriction level, so uspoof_check2() alone would accept it.
    // Where Latin letters take part, that check has already judged the mixture.
    if (std::ranges::any_of(label, [](QChar c) { return c.script() == QChar::Script_Latin; }))
        return false;
    UErrorCode status = U_ZERO_ERROR;
    QString skeleton(label.size() * 4 + 16, Qt::Uninitialized);
    const int32_t length =
        uspoof_getSkeleton(spoofChecker(), 0, reinterpret_cast<const UChar *>(label.utf16()), int32_t(label.size()),
                           reinterpret_cast<UChar *>(skeleton.data()), int32_t(skeleton.size()), &status);
    // Without a skeleton the label counts as a lookalike, and so stays in its "xn--" form.
    if (U_FAILURE(status))
        return true;
    skeleton.resize(length);
    // The skeleton replaces letters by the ones they resemble; a single letter with no ASCII
    // double is enough to clear the label.
    return std::ranges::all_of(skeleton, [](QChar c) { return c.unicode() < 0x80; });
}

// Every doubt, a missing checker or a failed check included, gives false. The test for a null
// checker must come first, as passesForLatin() uses it without one.
bool looksLikeItself(const QString &label) {
    if (!spoofChecker())
        return false;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t result = uspoof_check2(spoofChecker(), reinterpret_cast<const UChar *>(label.utf16()),
                                         int32_t(label.size()), nullptr, &status);
    return U_SUCCESS(status) && result == 0 && !passesForLatin(label);
}

} // namespace

std::optional<QString> browsersHost(const QString &host, bool isSpecialScheme) {
    if (host.startsWith('[')) {
        if (!host.endsWith(']'))
            return std::nullopt;
        const auto address = ipv6Address(QStringView(host).sliced(1, host.size() - 2));
        return address ? std::optional(ipv6Text(*address)) : std::nullopt;
    }
    if (!isSpecialScheme) {
        // "%" is not in this set, so escapes already in the host are kept as they stand.
        if (std::ranges::any_of(host, [](QChar c) { return isForbiddenInHost(c.unicode()); }))
            return std::nullopt;
        QString encoded;
        // Works on the UTF-8 bytes: "ä" becomes "%C3%A4".
        for (const char byte : host.toUtf8()) {
            const auto code = uchar(byte);
            encoded += code >= 0x20 && code < 0x7F ? QString(QChar(code))
                                                   : QString("%%1").arg(code, 2, 16, QChar(u'0')).toUpper();
        }
        return encoded;
    }
    const auto ascii = domainToASCII(QString::fromUtf8(percentDecodedBytes(host)));
    if (!ascii)
        return std::nullopt;
    const auto address = ipv4Address(*ascii);
    return address ? *address : ascii;
}

namespace {

// Expects a host already in ASCII. Each label is decided alone, and one that cannot be decoded or
// is not accepted keeps its "xn--" form, so a host may come back mixed.
template <typename Shown>
QString withLabelsInUnicode(const QString &host, Shown isShown) {
    if (host.startsWith('[') || !host.contains(u"xn--", Qt::CaseInsensitive))
        return host;
    QStringList labels = host.split('.');
    for (QString &label : labels) {
        if (!startsWithACE(label))
            continue;
        if (const auto unicode = converted(label.toLower(), uidna_labelToUnicode); unicode && isShown(*unicode))
            label = *unicode;
    }
    return labels.join('.');
}

} // namespace

// Applies no test for lookalikes, so a Cyrillic label that reads as Latin comes back in its own
// letters; displayedHost() leaves it in "xn--".
QString unicodeHost(const QString &host) {
    return withLabelsInUnicode(host, [](const QString &) { return true; });
}

QString displayedHost(const QString &host) {
    return withLabelsInUnicode(host, looksLikeItself);
}
