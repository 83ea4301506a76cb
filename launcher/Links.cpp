#include "launcher/Links.h"

#include <dbus/dbus.h>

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
    if (colon == text.end() || *colon != ':' || !std::isalpha(static_cast<unsigned char>(text.front())))
        return false;
    std::error_code ignored;
    return std::string_view(colon, text.end()).starts_with("://") || !std::filesystem::exists(argument, ignored);
}

std::string fileURL(const std::string &argument) {
    std::filesystem::path path = std::filesystem::absolute(argument);
    // After a symbolic link, ".." does not lead back to where the text says.
    path = std::find(path.begin(), path.end(), "..") == path.end() ? path.lexically_normal() : weakly_canonical(path);
    return "file://" +
           percentEncoded(path, [](unsigned char byte) { return isAlphanumericOr("/-._~!$&'()*+,=:@", byte); });
}

} // namespace

std::string linkAsText(const std::string &link) {
    if (dbus_validate_utf8(link.c_str(), nullptr))
        return link;
    return percentEncoded(link, [](unsigned char byte) { return byte < 0x80; });
}

std::string urlForArgument(const std::string &argument) {
    return isLink(argument) ? linkAsText(argument) : fileURL(argument);
}
