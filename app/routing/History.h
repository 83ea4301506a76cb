#pragma once

#include "app/routing/OpenContext.h"
#include "app/store/ConfigurationManager.h"
#include "core/model/HistoryStore.h"

/// What routing writes into the history. Every write reloads the history widget.
namespace History {

/// One item for each URL, kept in the request's `historyItems`. Older items with the same URL go, and those beyond the
/// period in pieces after it. Throws when the store fails.
void record(HistoryStore &history, OpenContext &context, StoreHistoryPeriod period,
            const QDateTime &now = QDateTime::currentDateTime());
/// The same in two steps: the items, kept in the request but not yet written, and then writing them.
QList<HistoryItemPtr> makeItems(OpenContext &context, const QDateTime &now = QDateTime::currentDateTime());
void write(HistoryStore &history, const QList<HistoryItemPtr> &items, StoreHistoryPeriod period,
           const QDateTime &now = QDateTime::currentDateTime());

/// These complete the request's items, if it has any. Failures are only logged.
void backfill(HistoryStore &history, const NadrixHandlerRule &rule, const OpenContext &context);
void backfill(HistoryStore &history, const NadrixHandlerApp &app, const QString &launchKind,
              const OpenContext &context);
/// After the launch: each link as it was sent and, for those that did not reach the application, why. Both are by the
/// request's link.
void backfillLaunch(HistoryStore &history, const OpenContext &context, const QHash<URL, URL> &sent,
                    const QHash<URL, QString> &failures);
/// For items that no application took. Those whose outcome is already known keep it.
void backfillFailure(HistoryStore &history, const QList<HistoryItemPtr> &items, const QString &reason);
/// Writes what the caller has changed in these items.
void saveBackfill(HistoryStore &history, const QList<HistoryItemPtr> &items);

/// Removes what lies beyond the period, all at once for `never` and otherwise in pieces. A failure is only logged.
void cleanHistory(HistoryStore &history, StoreHistoryPeriod period,
                  const QDateTime &now = QDateTime::currentDateTime());

} // namespace History
