#pragma once

#include "platform/process/Task.h"
#include "platform/url/URL.h"

#include <chrono>

/// Asks a web server where it redirects this link to; none when it does not. Sends no cookies and reads no body.
/// Throws an Error when no answer comes in time, or the answer names no URL.
Task<std::optional<URL>> probeRedirect(URL url, std::chrono::milliseconds timeLimit);
