#pragma once

#include <QString>
#include <string>
#include <vector>

/// The comparisons that patterns are made of. None takes longer than the two lengths multiplied.
namespace Wildcards {

/// Without letter case, one element for each character.
using Text = std::u32string;
Text folded(const QString &text);

/// "*" stands for any run of characters, "?" for one.
bool isLike(const Text &text, const Text &pattern);

struct Host {
    Host() = default;
    Host(const QString &name, const QString &port);
    /// From "name" or "name:port".
    static Host parse(const QString &text);

    /// From right to left.
    std::vector<Text> labels;
    /// Empty when there is none.
    Text port;
};
bool matches(const Host &host, const Host &pattern);

struct Path {
    Path() = default;
    explicit Path(const QString &text);

    QString text;
    std::vector<Text> segments;
};
enum class PathMode { file, web };
bool matches(const Path &path, const Path &pattern, PathMode mode);

} // namespace Wildcards
