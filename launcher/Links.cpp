/*
 * Turns an argument into URL text. urlForArgument first asks isLink: a link keeps its text unless
 * that is not valid UTF-8, and anything else is taken as a path and becomes an absolute file URL.
 * Both routes encode through percentEncoded and differ in the bytes they keep. No state is held,
 * but the answer depends on the current folder and the files that exist.
 */
#include "launcher/Links.h"

#include <algorithm>
#include <filesystem>

namespace {

template <typename Predicate>
std::string percentEncoded(const std::string &bytes, Predicate isKept) {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string result;
    for (const unsigned char byte : bytes) {
        if (isKept(byte))
            result += char(byte);
        else
            result += {'%', digits[byte >> 4], digits[byte & 15]};
    }
    return result;
}

bool isAlphanumericOr(std::string_view others, unsigned char byte) {
    return std::isalnum(byte) || others.find(char(byte)) != others.npos;
}

/// As a browser sees it: without C0 controls and blanks at the ends, and without tabs and line breaks.
std::string withoutIgnoredBytes(const std::string &argument) {
    const auto isIgnoredAtEnds = [](unsigned char byte) { return byte <= 0x20; };
    const auto begin = std::ranges::find_if_not(argument, isIgnoredAtEnds);
    // The backward search stops at `begin`, so an argument of blanks alone gives an empty text.
    const auto end = std::find_if_not(argument.rbegin(), std::string::const_reverse_iterator(begin), isIgnoredAtEnds);
    std::string text;
    std::copy_if(begin, end.base(), std::back_inserter(text),
                 [](char byte) { return std::string_view("\t\n\r").find(byte) == std::string_view::npos; });
    return text;
}

/// https://www.rfc-editor.org/rfc/rfc3986#section-3.1
bool isLink(const std::string &argument) {
    const std::string text = withoutIgnoredBytes(argument);
    const auto colon = std::ranges::find_if_not(text, [](char byte) { return isAlphanumericOr("+-.", byte); });
    // A colon that was found means the text is not empty, so front() is valid; ":x" fails for want
    // of a letter.
    if (colon == text.end() || *colon != ':' || !std::isalpha(static_cast<unsigned char>(text.front())))
        return false;
    // Without "://" an existing file wins: "notes:1" is a path if such a file exists, else a link.
    std::error_code ignored;
    return std::string_view(colon, text.end()).starts_with("://") || !std::filesystem::exists(argument, ignored);
}

std::string fileURL(const std::string &argument) {
    std::filesystem::path path = std::filesystem::absolute(argument);
    // After a symbolic link, ".." does not lead back to where the text says.
    path = std::find(path.begin(), path.end(), "..") == path.end() ? path.lexically_normal() : weakly_canonical(path);
    // '%' is not kept, so a file named "50%" ends in "50%25".
    return "file://" +
           percentEncoded(path, [](unsigned char byte) { return isAlphanumericOr("/-._~!$&'()*+,=:@", byte); });
}

} // namespace

bool isValidUTF8(std::string_view text) {
    for (std::size_t index = 0; index < text.size();) {
        const auto lead = static_cast<unsigned char>(text[index]);
        const int length = lead < 0x80            ? 1
                           : lead >> 5 == 0b110   ? 2
                           : lead >> 4 == 0b1110  ? 3
                           : lead >> 3 == 0b11110 ? 4
                                                  : 0;
        if (length == 0 || text.size() - index < std::size_t(length))
            return false;
        // For "é", 0xc3 0xa9, the mask 0x7f >> 2 leaves 3, and 3 << 6 | 0x29 gives U+00E9.
        char32_t point = length == 1 ? lead : lead & (0x7f >> length);
        for (int next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[index + next]);
            if (byte >> 6 != 0b10)
                return false;
            point = point << 6 | (byte & 0x3f);
        }
        // Indexed by length, to refuse overlong forms: 0xc0 0xaf decodes to 0x2f, below the 0x80
        // that two bytes must reach.
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff) || point == 0)
            return false;
        index += length;
    }
    return true;
}

std::string linkAsText(const std::string &link) {
    if (isValidUTF8(link))
        return link;
    // '%' is kept, so escapes already in the link stay as they are.
    return percentEncoded(link, [](unsigned char byte) { return byte < 0x80; });
}

std::string urlForArgument(const std::string &argument) {
    return isLink(argument) ? linkAsText(argument) : fileURL(argument);
}
