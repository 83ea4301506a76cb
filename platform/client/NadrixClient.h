#pragma once

#include "platform/process/Task.h"
#include "platform/text/Error.h"
#include "platform/url/URL.h"

#include <chrono>

/// Enough for Nadrix to start on a busy machine.
inline constexpr std::chrono::seconds nadrixAnswerTimeLimit(30);

/// The time was up. The request may still be carried out.
class NoAnswerError : public Error {
public:
    using Error::Error;
};

/// Nadrix, or the command that speaks to it, said no.
class RefusedError : public Error {
public:
    using Error::Error;
};

/// Hands links, files and command URLs to Nadrix, starting it when it is not running. Ends when Nadrix has accepted
/// them, and throws an Error with the reason when it has not.
Task<> openWithNadrix(QList<URL> urls, std::chrono::milliseconds timeLimit = nadrixAnswerTimeLimit);

/// The same without this installation's `nadrix` command: it reaches whichever Nadrix the session runs or can start,
/// and also takes a link that is too long for a command line.
Task<> openWithRegisteredNadrix(URL url, std::chrono::milliseconds timeLimit);
