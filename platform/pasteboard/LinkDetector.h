#pragma once

#include "platform/url/URL.h"

/// The links in prose, in order, without the punctuation around them; no stretch of text gives two. A bare web address
/// gets "http://", a mail address "mailto:".
QList<URL> detectLinks(const QString &text);
