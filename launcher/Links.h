#pragma once

#include <string>
#include <string_view>

/// As strictly as the bus demands of its strings.
bool isValidUTF8(std::string_view text);

/// The link itself, or, when it is not UTF-8 and so cannot travel on the bus, the link with its high bytes escaped.
std::string linkAsText(const std::string &link);

/// A link stays as it is; a path becomes a file URL. "notes:today" is a link unless a file has that name.
std::string urlForArgument(const std::string &argument);
