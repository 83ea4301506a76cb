/*
 * Matches text, hosts and paths against patterns. One algorithm serves both the characters of a
 * text and the segments of a path, while hosts are compared label by label from the right. Labels,
 * ports and segments are folded when a Host or Path is built, so the comparisons themselves are
 * exact, and whoever calls isLike directly has to fold both sides first.
 */
#include "app/routing/Wildcards.h"

#include <QStringList>
#include <algorithm>
#include <span>

namespace Wildcards {

namespace {

// Empty parts vanish, so "/a//b/" and "a/b" give the same segments.
std::vector<Text> foldedParts(const QString &text, QChar separator) {
    std::vector<Text> parts;
    for (const QString &part : text.split(separator, Qt::SkipEmptyParts))
        parts.push_back(folded(part));
    return parts;
}

/// Compares two sequences, of which the pattern has elements that stand for any run. It goes back to the latest of
/// those only: whatever an earlier one could take, that one can take too.
template <typename Items, typename Sequence, typename IsRun, typename Fits>
bool matchesSequence(const Items &items, const Sequence &pattern, IsRun isRun, Fits fits) {
    // `afterRun` is the pattern position behind the latest run, 0 while there is none, and
    // `runEnd` is the first item which that run has not taken. "abcb" against "*b" first fits the
    // "b" at index 1, finds the pattern used up with text left over, and widens the run until the
    // last "b" fits.
    size_t item = 0, position = 0, runEnd = 0, afterRun = 0;
    while (item < items.size()) {
        // Tested before `fits`, which would take a "*" in the text as an ordinary match for the
        // one in the pattern.
        if (position < pattern.size() && isRun(pattern[position])) {
            afterRun = ++position;
            runEnd = item;
        } else if (position < pattern.size() && fits(items[item], pattern[position])) {
            ++item;
            ++position;
        } else if (afterRun > 0) {
            position = afterRun;
            item = ++runEnd;
        } else {
            return false;
        }
    }
    // What is left of the pattern may only be runs, as they can be empty: "ab" is like "ab*" but
    // not like "ab?".
    for (; position < pattern.size(); ++position) {
        if (!isRun(pattern[position]))
            return false;
    }
    return true;
}

/// Segments followed by one "**", without copying them.
struct OpenEnded {
    std::span<const Text> segments;

    size_t size() const { return segments.size() + 1; }
    const Text &operator[](size_t index) const {
        static const Text anyDepth = U"**";
        return index < segments.size() ? segments[index] : anyDepth;
    }
};

bool isAnyDepth(const Text &segment) {
    return segment == U"**";
}

bool isWildSegment(const Text &segment) {
    return segment == U"*" || isAnyDepth(segment);
}

} // namespace

Text folded(const QString &text) {
    return text.toCaseFolded().toStdU32String();
}

bool isLike(const Text &text, const Text &pattern) {
    return matchesSequence(
        text, pattern, [](char32_t wanted) { return wanted == '*'; },
        [](char32_t character, char32_t wanted) { return character == wanted || wanted == '?'; });
}

Host::Host(const QString &name, const QString &port) : labels(foldedParts(name, '.')), port(folded(port)) {
    std::ranges::reverse(labels);
}

Host Host::parse(const QString &text) {
    return {text.section(':', 0, 0), text.section(':', 1)};
}

bool matches(const Host &host, const Host &pattern) {
    const size_t count = host.labels.size(), wanted = pattern.labels.size();
    if (count == 0 || wanted == 0)
        return false;
    for (size_t index = 0; index < std::min(count, wanted); ++index) {
        if (!isLike(host.labels[index], pattern.labels[index]))
            return false;
    }
    if (!pattern.port.empty() && (host.port.empty() || !isLike(host.port, pattern.port)))
        return false;
    const Text &leftmost = pattern.labels.back();
    // "*.example.com" has three labels and takes "example.com" as well as "a.b.example.com", but
    // not "com" alone.
    if (leftmost == U"*")
        return count + 1 >= wanted;
    return count == wanted || (count == wanted + 1 && host.labels.back() == U"www" && leftmost != U"www");
}

Path::Path(const QString &text) : text(text), segments(foldedParts(text, '/')) {}

bool matches(const Path &path, const Path &pattern, PathMode mode) {
    if (pattern.text.isEmpty())
        return path.text.isEmpty();
    if (pattern.text == u"*" || pattern.text == u"**")
        return true;
    const std::span<const Text> segments(path.segments), wanted(pattern.segments);
    // A pattern of slashes alone has no segments and matches only a path that has none either.
    if (mode == PathMode::file || wanted.empty())
        return matchesSequence(segments, wanted, isAnyDepth, isLike);

    if (path.text.isEmpty() && isWildSegment(wanted.front()))
        return true;
    if (!isWildSegment(wanted.back()))
        return matchesSequence(segments, wanted, isAnyDepth, isLike);
    // On the web, the wildcards at the end together take whatever is left, even nothing.
    const auto fixed = std::find_if_not(wanted.rbegin(), wanted.rend(), isWildSegment).base() - wanted.begin();
    return matchesSequence(segments, OpenEnded{wanted.first(size_t(fixed))}, isAnyDepth, isLike);
}

} // namespace Wildcards
