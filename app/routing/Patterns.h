#pragma once

#include "platform/url/URL.h"

#include <memory>

// The pattern language of rules; see docs/patterns.md.

/// Trimmed, and without a leading "http://" or "https://".
QString normalizedDomainPattern(const QString &pattern);

bool matches(const URL &url, const QString &pattern);

/// A rule's patterns, read once.
class PatternList {
public:
    /// One pattern, read in each of the ways that a link may ask for.
    class Pattern;

    explicit PatternList(const QStringList &patterns);

    bool isEmpty() const { return m_patterns.empty(); }
    bool matchesAny(const URL &url) const;

private:
    std::vector<std::shared_ptr<const Pattern>> m_patterns;
};
