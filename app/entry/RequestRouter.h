#pragma once

#include "app/entry/Deliveries.h"
#include "app/routing/OpenContext.h"
#include "app/store/ConfigurationManager.h"
#include "core/model/PersistentContainer.h"
#include "platform/process/Task.h"

/// Takes a captured request to its decision: an application opens, an alert shows, or the user has to choose.
class RequestRouter {
public:
    /// Gets the undecided parts of one delivery, and where the pointer was. Ends once it shows them, with the reasons
    /// of those it cannot show.
    using Chooser =
        std::function<Task<QStringList>(const QList<OpenContextPtr> &, std::optional<QPoint> mouseLocation)>;

    RequestRouter(PersistentContainer &container, const ConfigurationManager &settings,
                  const Property<std::optional<QString>> &focusHint, Chooser chooser);

    /// Failures end in an alert, and a link that fails costs the others nothing. Ends once every link has started in
    /// its application, failed, or been put before the user, and gives the reasons of those that were not opened.
    /// Several requests can be under way at once.
    Task<QStringList> processOpenRequest(OpenContextPtr context);
    /// Once the sender has its answer, what was launched for its request need not be kept.
    void forgetDelivery(const QString &name);
    /// Whether no request is being routed or launched.
    bool isIdle() const { return m_activity.use_count() == 1; }

private:
    Task<QStringList> routeOpenRequest(OpenContextPtr context);
    /// A history that cannot be written must not stop the link, nor does the link wait for its rows. This makes them
    /// and returns their write, for once the launches that need no wait have started; should routing wait before
    /// then, the event loop writes them first. They are written once.
    /// `launched` are links that an earlier Nadrix started for the same request.
    std::function<void()> recordHistory(OpenContext &context, StoreHistoryPeriod period, const QList<URL> &launched);
    Task<> resolveShortenedLinks(OpenContextPtr context);
    Task<> selectApplications(OpenContextPtr context);
    Task<> walkRules(const NadrixHandler *handler, OpenContextPtr context);
    /// The launch under way, or none when the request needs the chooser.
    std::optional<Task<>> launchIfSingleApp(const OpenContextPtr &context, bool alwaysShowSelection);
    Task<> launch(const NadrixHandlerApp *app, OpenContextPtr context);

    PersistentContainer &m_container;
    const ConfigurationManager &m_settings;
    const Property<std::optional<QString>> &m_focusHint;
    Chooser m_chooser;
    Deliveries m_deliveries{Deliveries::sessionFolder()};
    /// Told once, until a write succeeds again.
    bool m_historyFails = false;
    /// Each running task holds a copy.
    std::shared_ptr<std::monostate> m_activity = std::make_shared<std::monostate>();
};
