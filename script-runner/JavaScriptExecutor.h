#pragma once

#include "core/script/TrindleTask.h"
#include "platform/text/Error.h"
#include "platform/url/URL.h"

class JavaScriptExecutorError : public Error {
public:
    /// An earlier error follows the text on a line of its own.
    explicit JavaScriptExecutorError(const QString &text, const std::optional<Error> &earlier = std::nullopt)
        : Error(earlier ? text + '\n' + earlier->localizedDescription() : text) {}
};

/// Runs a script in a fresh context. Both runs throw when the script does, since a failed run has no result.
namespace JavaScriptExecutor {

struct URLRun {
    URL url;
    QString consoleLog;
};

/// Changes the rule's links and the visibility of its applications, and returns the console text.
QString executeRule(const QString &script, TrindleTaskRule &rule);
/// Also throws when the script leaves no valid URL.
URLRun executeURL(const QString &script, const URL &url);

} // namespace JavaScriptExecutor
