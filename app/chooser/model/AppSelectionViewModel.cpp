/*
 * Holds one request of the chooser and carries out what the user decides about it: pick an
 * application, take out a link or make a rule. A pick is noted in the history, queued with the
 * parent and followed by the closing of the request. Closing makes the parent let go of this
 * object, so the methods that close hold a pointer of their own. A call that comes after that is
 * stopped by isWaiting().
 */
#include "app/chooser/model/AppSelectionViewModel.h"

#include "app/chooser/model/AppSelectionsViewModel.h"
#include "app/routing/Handlers.h"
#include "app/routing/History.h"
#include "core/model/PersistentContainer.h"
#include "platform/pasteboard/Pasteboard.h"
#include "platform/url/Host.h"
#include "platform/url/PublicSuffix.h"

namespace {

NadrixHandlerRule *insertRule(NadrixHandler *handler, const QString &name, NadrixHandlerApp *app) {
    auto *rule = handler->context().insert<NadrixHandlerRule>();
    rule->name = name;
    rule->showApplicationsType = NadrixHandlerRuleShowApplicationsType::selected;
    rule->selectedApps = {app};
    // Deleted rules can have left gaps in the numbering.
    const QList<NadrixHandlerRule *> others = handler->rules();
    // This counts on the handler listing its highest number first. Rules numbered 5 and 2 give
    // max(2, 6), so the new one gets 6. The list was read before the new rule joined the handler,
    // so it does not count itself.
    rule->ruleOrder = std::max(int(others.size()), others.isEmpty() ? 0 : others.first()->ruleOrder() + 1);
    rule->handler = handler;
    return rule;
}

} // namespace

QStringList AppSelectionViewModel::ruleDomains(const URL &url) {
    const QString host = url.host();
    // A pattern writes an IPv6 address in brackets, as a link does.
    if (isIPAddress(host))
        return {host.contains(':') ? '[' + host + ']' : host};
    const QString registrable = registrableDomain(host);
    if (registrable.isEmpty())
        return {};
    QStringList domains{registrable};
    // For a.b.example.com the rest is "a.b.", whose labels, taken from the right, add
    // b.example.com and then a.b.example.com. A host that is itself the registrable domain leaves
    // no labels.
    const QStringList labels = host.chopped(registrable.size()).split('.', Qt::SkipEmptyParts);
    for (auto label = labels.crbegin(); label != labels.crend(); ++label)
        domains.append(*label + '.' + domains.last());
    return domains;
}

AppSelectionViewModel::AppSelectionViewModel(AppSelectionsViewModel &parent, OpenContextPtr context)
    : m_parent(parent), m_context(std::move(context)), m_apps(m_context->visibleApps()) {
    // The call is queued, so it runs after the change is complete, and the request may have closed
    // by then.
    for (const OpenContext::OpenContextApp &entry : std::as_const(m_context->apps))
        connect(entry.app, &Observable::changed, this, &AppSelectionViewModel::reloadApps, Qt::QueuedConnection);
}

/// A view can outlive its request by a moment, and a second click must then do nothing.
bool AppSelectionViewModel::isWaiting() const {
    return std::ranges::any_of(m_parent.selections(), [this](const auto &other) { return other.get() == this; });
}

void AppSelectionViewModel::reloadApps() {
    if (!isWaiting())
        return;
    // The pointer is only compared, so it does not matter if the application was deleted. The
    // highlight follows its application to a new row, or goes to the first row when it is gone.
    const NadrixHandlerApp *highlighted = m_apps.value(m_highlightedIndex());
    m_apps = m_context->visibleApps();
    if (m_apps.isEmpty())
        return cancel();
    m_highlightedIndex = std::max(int(m_apps.indexOf(highlighted)), 0);
    Q_EMIT changed();
}

void AppSelectionViewModel::cancel() {
    // The parent may hold the last other pointer, and m_context is still passed by reference
    // below.
    const AppSelectionPtr keepAlive = shared_from_this();
    m_parent.cancel(m_context->historyItems.values());
    m_parent.closeSelection(*m_context);
}

void AppSelectionViewModel::highlight(int index) {
    if (index >= 0 && index < m_apps.size())
        m_highlightedIndex = index;
}

void AppSelectionViewModel::moveHighlight(int delta) {
    // In C++ the remainder keeps the sign, hence the second step: from row 0 of 3, a delta of -1
    // gives -1, then 2. An empty list would mean a division by zero.
    if (const int count = int(m_apps.size()))
        m_highlightedIndex = ((m_highlightedIndex() + delta) % count + count) % count;
}

void AppSelectionViewModel::openHighlighted() {
    if (const NadrixHandlerApp *app = m_apps.value(m_highlightedIndex()))
        openApp(app);
}

void AppSelectionViewModel::openApp(const NadrixHandlerApp *app) {
    if (!isWaiting() || app->isDeleted())
        return;
    const AppSelectionPtr keepAlive = shared_from_this();
    History::backfill(m_parent.container().history(), *app, "userPicked", *m_context);
    // The pick must be queued before the request closes, because closing the last request empties
    // the queue.
    m_parent.enqueueDelayedOpen(app, m_context);
    m_parent.closeSelection(*m_context);
}

void AppSelectionViewModel::removeURL(URL url) {
    if (!isWaiting())
        return;
    Pasteboard::copy(url);
    // The parameter is a copy, since a reference into this very list would not survive the
    // removal.
    m_context->urls.removeAll(url);
    if (m_context->urls.isEmpty())
        return cancel();
    // Taken out of the map, the item is not touched again by a later pick or cancellation of the
    // request.
    if (const HistoryItemPtr item = m_context->historyItems.take(url))
        m_parent.cancel({item});
    Q_EMIT changed();
}

void AppSelectionViewModel::createRuleAndOpen(const std::optional<QString> &domain,
                                              const std::optional<QString> &sourceAppPath, NadrixHandlerApp *app) {
    if (!isWaiting() || app->isDeleted())
        return;
    ObjectContext &objects = m_parent.container().viewContext();
    NadrixHandler *handler = findHandler(objects, *m_context);
    if (domain) {
        // The domain whatever its port, so that the rule covers the link that it came from.
        const QString port = m_context->urls.first().port() ? ":*" : "";
        // For example.com with a port in the link, the pattern is *.example.com:*. An IP address
        // has no names under it and so gets no wildcard in front.
        insertRule(handler, displayedHost(*domain), app)->useOnDomains = {
            (isIPAddress(*domain) ? *domain : "*." + *domain) + port};
    }
    if (sourceAppPath)
        insertRule(handler, NadrixHandlerApp::getNameFromPath(*sourceAppPath), app)->useOnSourceApps = {*sourceAppPath};
    objects.save();
    openApp(app);
}
