#pragma once

#include "platform/url/URL.h"

/// Asks Nadrix to start the entry that this command URL names. Returns at once; a failure ends in an alert.
void launchWithNadrix(const URL &launchURL);
