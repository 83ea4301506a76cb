#pragma once

#include "app/routing/OpenContext.h"
#include "platform/process/Task.h"

/// Opens the request's URLs with this entry: its rewrite, profile, script and launch options apply. Without URLs the
/// entry is started alone. Failures end in an alert and never reach the caller. The task ends when the application
/// has been started, or when the entry's script has finished.
Task<> open(const NadrixHandlerApp *app, OpenContextPtr context);
