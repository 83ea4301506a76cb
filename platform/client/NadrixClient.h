#pragma once

#include "platform/process/Task.h"
#include "platform/url/URL.h"

/// Hands links, files and command URLs to Nadrix, starting it when it is not running. Ends when Nadrix has accepted
/// them, and throws an Error with the reason when it has not.
Task<> openWithNadrix(QList<URL> urls);
