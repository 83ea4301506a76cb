#pragma once

#include "native-host/protocol/Messages.h"
#include "platform/process/Task.h"
#include "platform/url/URL.h"

/// The "nadrix://open" command that carries a request.
std::optional<URL> handOverURL(const NativeMessage &request);

/// Whether Nadrix has accepted the request's link in time. Failures are logged.
Task<bool> handOverToNadrix(NativeMessage request, std::chrono::milliseconds timeLimit);
