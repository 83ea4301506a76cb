#pragma once

#include "core/model/NadrixHandlerApp.h"
#include "platform/process/Task.h"

/// What an entry does to a link before opening it. A copy, so that it outlasts the entry.
struct Rewrite {
    explicit Rewrite(const NadrixHandlerApp &app);

    /// At most one of `regex` and `script` is not empty.
    QString regex, substitution, script;
    bool usesParentFolder;
};

/// Throws an Error when the rewrite fails or leaves no URL with a scheme.
Task<URL> rewritten(URL url, Rewrite rewrite);
