/*
 * Turns the URLs of an open request into history items, writes them to the store and completes
 * them as routing goes on. makeItems(), directly or through record(), comes first: it fills the
 * context's `historyItems`, keyed by URL. The backfills for a rule, an application and a launch
 * then change those same shared objects and pass them to saveBackfill(). Recording hands the
 * store's errors to the caller, while back-filling and cleaning log standard exceptions and go on.
 */
#include "app/routing/History.h"

#include "platform/log/Logger.h"
#include "platform/timeline/WidgetCenter.h"

#include <unistd.h>

namespace {

constexpr Logger logger{"NadrixHistoryItem"};

/// Invalid when nothing is too old.
QDateTime oldestKept(StoreHistoryPeriod period, const QDateTime &now) {
    switch (period) {
    case StoreHistoryPeriod::never:
        return now;
    case StoreHistoryPeriod::week:
        return now.addDays(-7);
    // addMonths() keeps the day inside the target month: 31 March becomes 28 or 29 February.
    case StoreHistoryPeriod::month:
        return now.addMonths(-1);
    case StoreHistoryPeriod::year:
        return now.addYears(-1);
    case StoreHistoryPeriod::forever:
        break;
    }
    return {};
}

// A missing or unreadable file yields an empty array instead of an exception, so its item is still
// made.
QByteArray bookmark(const URL &file) {
    const QByteArray path = file.fileSystemPath();
    if (access(path.constData(), R_OK) == 0)
        return path;
    logger.error("failed to create a bookmark. %{public}s", qt_error_string(errno));
    return {};
}

HistoryItemPtr makeItem(const URL &url, const OpenContext &context, const QDateTime &now) {
    auto item = std::make_shared<NadrixHistoryItem>();
    item->url = url;
    item->timestamp = now;
    if (const auto original = context.originalUrls.constFind(url); original != context.originalUrls.cend())
        item->originalUrlRepresentation = original->userFriendlyRepresentation();
    if (url.isFileURL())
        item->urlBookmarkData = bookmark(url);
    item->sourceApp = context.sourceApp.path.value_or(QString());
    // A modifier without a known state is stored as not pressed.
    item->shiftPressed = context.keyModifiers.shift.value_or(false);
    item->commandPressed = context.keyModifiers.command.value_or(false);
    item->optionPressed = context.keyModifiers.option.value_or(false);
    item->functionPressed = context.keyModifiers.function.value_or(false);
    item->controlPressed = context.keyModifiers.control.value_or(false);
    item->isShareMenu = context.shareMenu;
    item->isHandoff = context.handoff;
    item->isForPrinting = context.isForPrinting;
    item->browserExtensionType = context.browserExtensionType ? rawValue(*context.browserExtensionType) : QString();
    item->focusHint = context.focusHint;
    return item;
}

} // namespace

void History::record(HistoryStore &history, OpenContext &context, StoreHistoryPeriod period, const QDateTime &now) {
    const QList<HistoryItemPtr> items = makeItems(context, now);
    try {
        write(history, items, period, now);
    } catch (...) {
        // The store may not hold these items, so the request forgets them and later backfills find
        // nothing to write. write() on its own leaves them in the context when it throws.
        context.historyItems.clear();
        throw;
    }
}

QList<HistoryItemPtr> History::makeItems(OpenContext &context, const QDateTime &now) {
    QList<HistoryItemPtr> items;
    QHash<URL, HistoryItemPtr> byURL;
    for (const URL &url : std::as_const(context.urls)) {
        // A repeated URL gets one item: a, b, a gives items for a and b, in that order. List and
        // hash point to the same objects.
        if (!byURL.contains(url))
            byURL.insert(url, items.emplaceBack(makeItem(url, context, now)));
    }
    context.historyItems = byURL;
    return items;
}

void History::write(HistoryStore &history, const QList<HistoryItemPtr> &items, StoreHistoryPeriod period,
                    const QDateTime &now) {
    history.record(items);
    history.expire(oldestKept(period, now));
    WidgetCenter::reloadTimelines(WidgetCenter::historyWidget);
}

void History::backfill(HistoryStore &history, const NadrixHandlerRule &rule, const OpenContext &context) {
    for (const HistoryItemPtr &item : context.historyItems)
        item->ruleName = rule.name();
    saveBackfill(history, context.historyItems.values());
}

void History::backfill(HistoryStore &history, const NadrixHandlerApp &app, const QString &launchKind,
                       const OpenContext &context) {
    for (const HistoryItemPtr &item : context.historyItems) {
        // A launch kind that is not empty also marks the item as decided, so backfillFailure()
        // passes over it.
        item->targetAppName = app.displayName();
        item->targetAppBundleId = app.bundleIdentifier();
        item->launchKind = launchKind;
    }
    saveBackfill(history, context.historyItems.values());
}

void History::backfillLaunch(HistoryStore &history, const OpenContext &context, const QHash<URL, URL> &sent,
                             const QHash<URL, QString> &failures) {
    for (const auto &[link, item] : context.historyItems.asKeyValueRange()) {
        // A link without a failure gets an empty string, which also clears an earlier reason.
        item->launchFailure = failures.value(link);
        // A link that was never sent, such as one whose rewrite failed, stands for itself.
        const URL received = sent.value(link, link);
        // Compared with the recorded URL, not with the key, because replaceURL() may have moved
        // the item. Recorded as a, replaced by b and sent as b, it gets b here.
        if (item->url() && received != *item->url())
            item->sentUrlRepresentation = received.userFriendlyRepresentation();
    }
    saveBackfill(history, context.historyItems.values());
}

void History::backfillFailure(HistoryStore &history, const QList<HistoryItemPtr> &items, const QString &reason) {
    QList<HistoryItemPtr> undecided;
    for (const HistoryItemPtr &item : items) {
        if (item->launchKind().isEmpty() && item->launchFailure().isEmpty()) {
            item->launchFailure = reason;
            undecided.append(item);
        }
    }
    saveBackfill(history, undecided);
}

void History::saveBackfill(HistoryStore &history, const QList<HistoryItemPtr> &items) {
    // Without items neither the store nor the widget is touched.
    if (items.isEmpty())
        return;
    try {
        history.update(items);
        WidgetCenter::reloadTimelines(WidgetCenter::historyWidget);
    } catch (const std::exception &error) {
        logger.error("failed to back-fill history item. %{public}s", error);
    }
}

void History::cleanHistory(HistoryStore &history, StoreHistoryPeriod period, const QDateTime &now) {
    try {
        // `never` empties the store whatever the items' timestamps are; the other periods go by a
        // cutoff date.
        if (period == StoreHistoryPeriod::never)
            history.removeAll();
        else
            history.expire(oldestKept(period, now));
        WidgetCenter::reloadTimelines(WidgetCenter::historyWidget);
    } catch (const std::exception &error) {
        logger.error("failed to clean history. %{public}s", error);
    }
}
