#pragma once

#include "app/routing/OpenContext.h"
#include "core/model/HistoryStore.h"
#include "platform/process/Task.h"

/// Opens the request's URLs with this entry: its rewrite, profile, script and launch options apply. Without URLs the
/// entry is started alone. Each failure gets an alert; with a history, the request's items say what was sent and what
/// failed. The task ends once the application, or the entry's script, has started with every link that it could take,
/// and then throws an Error with the alerts' texts when a link was not handed over.
Task<> open(const NadrixHandlerApp *app, OpenContextPtr context, HistoryStore *history = nullptr);

/// Opens a page of Nadrix's own in the first browser of the web handler, as an action would. Through the system it
/// could come back to Nadrix as a file, and be offered to whatever opens HTML. Without a browser the system decides.
Task<> openInFirstBrowser(const ObjectContext &objects, URL page);
