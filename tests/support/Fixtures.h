#pragma once

#include "core/model/NadrixHandlerRule.h"
#include "tests/support/desktop/RecordingApp.h"

class Store;

namespace SQLite {
class Database;
}

/// Adds this many links of the last weeks, one a second, or of as many weeks before `daysEarlier` days ago.
void fillHistory(Store &store, int items, int daysEarlier = 0);

/// As a store is left that grew to some 85 MB of history which was then deleted: its free pages are zeros.
void growAndEmptyHistory(SQLite::Database &store);

// Each adds an object to a context and leaves saving to the caller.

NadrixSchemeHandler *addSchemeHandler(ObjectContext &context, const QString &scheme = "https");
/// Below the handler's other applications.
NadrixHandlerApp *addApp(NadrixHandler *handler, const QString &path);
NadrixHandlerApp *addApp(NadrixHandler *handler, const RecordingApp &application);
/// Above the handler's other rules. Without `selected` it offers all applications.
NadrixHandlerRule *addRule(NadrixHandler *handler, const QStringList &patterns = {},
                           const QSet<NadrixHandlerApp *> &selected = {});
