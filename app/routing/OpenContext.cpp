/*
 * Carries one open request through routing: its URLs, the history items keyed by them, and the
 * applications on offer, each with a visible flag. appendApps() has to come before apply(), which
 * sets the flags from a rule; visibleApps() then reads them and falls back to every application
 * when none is flagged. splitByURL() makes one request of each URL, and merged() joins requests
 * whose offer and options agree.
 */
#include "app/routing/OpenContext.h"

#include "platform/log/Logger.h"

namespace {
constexpr Logger logger{"OpenContext"};
}

OpenContextPtr OpenContext::make(QList<URL> urls) {
    auto context = std::make_shared<OpenContext>();
    context->urls = std::move(urls);
    return context;
}

void OpenContext::appendApps(const NadrixHandler &handler) {
    for (NadrixHandlerApp *app : handler.apps())
        apps.append({app});
}

void OpenContext::replaceURL(qsizetype index, const URL &url) {
    const URL previous = std::exchange(urls[index], url);
    // The item follows its URL to the new key, so backfills still find it. If the new URL already
    // has an item, both stay where they are; this also covers a replacement by the same URL.
    if (historyItems.contains(previous) && !historyItems.contains(url))
        historyItems.insert(url, historyItems.take(previous));
}

QList<OpenContextPtr> OpenContext::splitByURL() const {
    QList<OpenContextPtr> parts;
    // Read by the index of `urls` below, so it must be at least as long.
    const QList<URL> arrived = received();
    for (qsizetype index = 0; index < urls.size(); ++index) {
        const URL &url = urls[index];
        // The copy keeps the applications, flags and options; only the id and what belongs to
        // single URLs are replaced. The history item is shared with the whole request, not copied.
        OpenContext &part = *parts.emplaceBack(std::make_shared<OpenContext>(*this));
        part.id = QUuid::createUuid();
        part.urls = {url};
        part.receivedUrls = {arrived[index]};
        part.originalUrls.clear();
        part.historyItems.clear();
        if (const auto original = originalUrls.constFind(url); original != originalUrls.cend())
            part.originalUrls.insert(url, *original);
        if (const HistoryItemPtr item = historyItems.value(url))
            part.historyItems.insert(url, item);
    }
    return parts;
}

void OpenContext::apply(const NadrixHandlerRule &rule) {
    using enum NadrixHandlerRuleShowApplicationsType;
    const auto type = rule.showApplicationsType();
    const bool onlySelected = type == selected || type == selectedRunning;
    const bool onlyRunning = type == allRunning || type == selectedRunning;
    // Overwrites earlier flags. With `selectedRunning` an application must pass both tests; a type
    // that is neither selected nor running shows them all.
    for (auto &[app, visible] : apps)
        visible = (!onlySelected || rule.selectedApps().contains(app)) && (!onlyRunning || isRunning(*app));
}

QList<NadrixHandlerApp *> OpenContext::flaggedApps() const {
    QList<NadrixHandlerApp *> result;
    for (const auto &[app, visible] : apps) {
        if (visible && !app->isDeleted())
            result.append(app);
    }
    return result;
}

QList<NadrixHandlerApp *> OpenContext::visibleApps() {
    // Deleted entries go before the check: if the only flagged one is deleted, the remaining ones
    // are offered instead of none.
    apps.removeIf([](const OpenContextApp &entry) { return entry.app->isDeleted(); });
    if (!hasVisibleApps()) {
        logger.info("%{public}s - no visible apps for the rule, making all apps visible",
                    id.toString(QUuid::WithoutBraces));
        for (OpenContextApp &entry : apps)
            entry.visible = true;
    }
    return flaggedApps();
}

bool OpenContext::isRunning(const NadrixHandlerApp &app) const {
    return m_running->contains(app.path(), app.bundleIdentifier());
}

bool OpenContext::canAbsorb(const OpenContext &other) const {
    // A request that no rule decided offers all its applications, so it must not join another handler's.
    const auto offered = [](OpenContext context) {
        // This works on a copy, so the request's own flags stay as they are.
        if (!context.hasVisibleApps()) {
            for (OpenContextApp &entry : context.apps)
                entry.visible = true;
        }
        return context.flaggedApps();
    };
    return isForPrinting == other.isForPrinting && handoff == other.handoff && shareMenu == other.shareMenu &&
           focusHint == other.focusHint && browserExtensionType == other.browserExtensionType &&
           offered(*this) == offered(other);
}

void OpenContext::absorb(const OpenContext &other) {
    // Both URL lists grow in the same order, which keeps the indexes that splitByURL() relies on
    // in step.
    receivedUrls = received() + other.received();
    urls.append(other.urls);
    originalUrls.insert(other.originalUrls);
    historyItems.insert(other.historyItems);
    launchInBackground = launchInBackground || other.launchInBackground;
}

QList<OpenContextPtr> OpenContext::merged(const QList<OpenContextPtr> &contexts) {
    QList<OpenContextPtr> result;
    for (const OpenContextPtr &context : contexts) {
        // Joins the first match, not just a neighbour: of A, B, C where C fits A, the result is A
        // with C's URLs, then B. The kept request itself is changed.
        const auto earlier = std::ranges::find_if(result, [&](const auto &kept) { return kept->canAbsorb(*context); });
        if (earlier == result.end())
            result.append(context);
        else
            (*earlier)->absorb(*context);
    }
    return result;
}
