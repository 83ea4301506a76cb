#pragma once

#include "app/safari/Safari.h"

// The two ways to run a script.
namespace Safari {

/// In `osascript`, for at most 10 s. Gives its output; none when that is not UTF-8. Failures are thrown.
Task<std::optional<QString>> runAppleScript(Environment environment, QString script);

/// In this process. Gives the message of a run that failed, and throws a SafariError when nothing could be run.
Task<std::optional<QString>> execute(Environment environment, QString script);

} // namespace Safari
