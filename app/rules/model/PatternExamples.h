#pragma once

#include "app/rules/model/PatternKind.h"
#include "platform/url/URL.h"

struct PatternExample {
    URL url;
    /// The verdict of the matcher that routing uses.
    bool matches;

    /// A file's path, or else the link.
    QString text() const { return url.isFileURL() ? url.path() : url.absoluteString(); }
};

/// Links that each differ from a valid, normalised pattern in one respect, with random text for its wildcards. None
/// for a syntax without a preview.
QList<PatternExample> makeExamples(const QString &pattern, PatternSyntax syntax);
