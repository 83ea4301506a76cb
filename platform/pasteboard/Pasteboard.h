#pragma once

#include "platform/pasteboard/LinkDetector.h"

/// Links on the desktop's clipboards. Without a display they are empty and take nothing.
namespace Pasteboard {

enum class Kind { general, primarySelection };

/// The URLs that it holds as such, then the links found in its text; each once.
QList<URL> readURLs(Kind kind = Kind::general, const SchemeTest &isOpenable = {});

/// A file as its path in plain text; any other link as a URL and as text.
void copy(const URL &url);
/// All of them as URLs, and as text with a line for each: a file's path, or the link.
void copy(const QList<URL> &urls);

} // namespace Pasteboard
