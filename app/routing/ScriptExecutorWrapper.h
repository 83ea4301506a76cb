#pragma once

#include "app/routing/OpenContext.h"
#include "platform/process/Task.h"

/// What a script left behind.
struct ScriptOutcome {
    /// For a rule script, the request's first link.
    std::optional<URL> url;
    /// None when nothing was run.
    std::optional<QString> consoleLog;
};

/// Runs the user's JavaScript in the script runner, one process for each run. Failures are thrown.
namespace ScriptExecutorWrapper {

inline constexpr std::chrono::seconds timeLimit(5);

/// Writes the links and `visible` flags that the script left back into the request; after a failure, nothing.
Task<ScriptOutcome> runRuleScript(QString script, OpenContextPtr context);

Task<ScriptOutcome> runURLScript(QString script, URL url);

} // namespace ScriptExecutorWrapper
