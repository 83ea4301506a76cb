#pragma once

#include "platform/url/URL.h"

#include <functional>

/// Whether something on this desktop opens the links of a scheme.
using SchemeTest = std::function<bool(const QString &scheme)>;

/// The links in prose, in order, without the punctuation and quotes around them; no stretch of text gives two. A bare
/// web address gets "http://", a mail address "mailto:". A word with a colon counts only when "//" follows the scheme
/// or `isOpenable` takes it, so that "Re:Meeting" stays prose.
QList<URL> detectLinks(const QString &text, const SchemeTest &isOpenable = {});
