#pragma once

#include "platform/url/URL.h"

// The pattern language of rules; see docs/patterns.md.

/// Trimmed, and without a leading "http://" or "https://".
QString normalizedDomainPattern(const QString &pattern);

bool matches(const URL &url, const QString &pattern);

bool matchesAny(const URL &url, const QStringList &patterns);
