#pragma once

#include "app/routing/OpenContext.h"
#include "core/model/HistoryStore.h"
#include "platform/process/Task.h"

/// Opens the request's URLs with this entry: its rewrite, profile, script and launch options apply. Without URLs the
/// entry is started alone. Failures end in an alert and never reach the caller; with a history, the request's items
/// say what was sent and what failed. The task ends when the application has been started, or when the entry's script
/// has finished.
Task<> open(const NadrixHandlerApp *app, OpenContextPtr context, HistoryStore *history = nullptr);

/// Opens a page of Nadrix's own in the first browser of the web handler, as an action would. Through the system it
/// could come back to Nadrix as a file, and be offered to whatever opens HTML. Without a browser the system decides.
Task<> openInFirstBrowser(const ObjectContext &objects, URL page);
