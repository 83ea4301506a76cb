#include "app/entry/RequestRouter.h"

#include "app/entry/Capture.h"
#include "app/routing/Handlers.h"
#include "app/routing/History.h"
#include "app/routing/Open.h"
#include "app/routing/Rules.h"
#include "app/routing/ScriptExecutorWrapper.h"
#include "app/routing/Shorteners.h"
#include "core/application/Application.h"
#include "platform/text/Localized.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <unistd.h>

RequestRouter::RequestRouter(PersistentContainer &container, const ConfigurationManager &settings,
                             const Property<std::optional<QString>> &focusHint, Chooser chooser)
    : m_container(container), m_settings(settings), m_focusHint(focusHint), m_chooser(std::move(chooser)) {}

namespace {

constexpr std::chrono::seconds answerLeavesWithin(1);

QString failure(const std::exception &error) {
    const QString text = localizedDescription(error);
    Application::showError(text);
    appDelegateLogger.error("failed to open urls. %{public}s", error);
    return text;
}

/// No application could open a file that is not there.
void checkFilesExist(const OpenContext &context) {
    if (!context.filesExist)
        return;
    for (const URL &url : context.urls) {
        if (url.isFileURL() && access(url.fileSystemPath().constData(), F_OK) != 0) {
            //: Error for a file that is to be opened but is not there. The argument is its path.
            throw Error(localized("%@ does not exist.", QFile::decodeName(url.fileSystemPath())));
        }
    }
}

} // namespace

Task<QStringList> RequestRouter::processOpenRequest(OpenContextPtr context) {
    const auto activity = m_activity;
    context->focusHint = m_focusHint().value_or(QString());
    appDelegateLogger.info("got focus hint %{sensitive,mask.hash}s", context->focusHint);
    try {
        co_return co_await routeOpenRequest(context);
    } catch (const std::exception &error) {
        const QString text = failure(error);
        History::backfillFailure(m_container.history(), context->historyItems.values(), text);
        co_return QStringList{text};
    }
}

Task<QStringList> RequestRouter::routeOpenRequest(OpenContextPtr context) {
    // A request sent again after a Nadrix ended: what that one launched is not launched twice, but that Nadrix may
    // have ended before it wrote their history rows.
    const QList<URL> launched = m_deliveries.dropLaunched(context->delivery, context->urls);
    context->receivedUrls = context->urls;
    co_await resolveShortenedLinks(context);
    std::function<void()> writeHistory = [] {};
    if (const StoreHistoryPeriod period = m_settings.storeHistoryLogPeriod();
        period != StoreHistoryPeriod::never && !(context->urls.isEmpty() && launched.isEmpty()))
        writeHistory = recordHistory(*context, period, launched);
    if (context->urls.isEmpty()) {
        appDelegateLogger.info("urls is an empty array");
        writeHistory();
        co_return {};
    }

    QStringList failures;
    QList<OpenContextPtr> routed;
    const QList<OpenContextPtr> parts = context->splitByURL();
    for (const OpenContextPtr &part : parts) {
        try {
            checkFilesExist(*part);
            co_await selectApplications(part);
            routed.append(part);
        } catch (const std::exception &error) {
            failures.append(failure(error));
            History::backfillFailure(m_container.history(), part->historyItems.values(), failures.last());
        }
    }

    const bool alwaysShowSelection = m_settings.alwaysShowTheAppSelectionWindow();
    QList<OpenContextPtr> undecided;
    std::vector<Task<>> launches;
    for (const OpenContextPtr &request : OpenContext::merged(routed)) {
        if (request->visibleApps().isEmpty()) {
            //: Alert for a link that nothing can open. The argument is the link.
            failures.append(localized("No applications available for %@", request->urls.first().absoluteString()));
            Application::showError(failures.last());
            History::backfillFailure(m_container.history(), request->historyItems.values(), failures.last());
        } else if (auto launch = launchIfSingleApp(request, alwaysShowSelection)) {
            launches.push_back(std::move(*launch));
        } else {
            undecided.append(request);
        }
    }
    writeHistory();
    if (!undecided.isEmpty())
        failures += co_await m_chooser(undecided, context->mouseLocation);
    // The answer waits for every start, so that a Nadrix killed before one gets the request again.
    for (Task<> &launch : launches) {
        try {
            co_await launch;
        } catch (const std::exception &error) {
            // Its alert has been shown.
            failures.append(localizedDescription(error));
        }
    }
    co_return failures;
}

std::function<void()> RequestRouter::recordHistory(OpenContext &context, StoreHistoryPeriod period,
                                                   const QList<URL> &launched) {
    const QList<HistoryItemPtr> items = History::makeItems(context);
    QList<HistoryItemPtr> earlierItems;
    if (!launched.isEmpty()) {
        OpenContext earlier = context;
        earlier.urls = launched;
        earlier.originalUrls.clear();
        earlierItems = History::makeItems(earlier);
    }
    auto write = std::make_shared<std::function<void()>>([this, items, earlierItems, period] {
        try {
            // The Nadrix that launched them may have written their rows, with what it knew of the launch.
            QList<HistoryItemPtr> all = items;
            const QDateTime since = QDateTime::currentDateTime() - std::chrono::milliseconds(Deliveries::longestResend);
            for (const HistoryItemPtr &item : earlierItems) {
                if (!m_container.history().hasSince(*item, since))
                    all.append(item);
            }
            History::write(m_container.history(), all, period);
            m_historyFails = false;
        } catch (const std::exception &error) {
            appDelegateLogger.error("failed to record history. %{public}s", error);
            if (!std::exchange(m_historyFails, true)) {
                //: Alert when a link opens but cannot be written into the history. The argument is the reason.
                Application::showError(
                    localized("Links open as usual, but Nadrix cannot record them in the history.\n\n%@", error));
            }
        }
    });
    const auto once = [write, router = std::weak_ptr(m_activity)] {
        if (*write && !router.expired())
            std::exchange(*write, nullptr)();
    };
    QTimer::singleShot(0, Qt::PreciseTimer, QCoreApplication::instance(), once);
    return once;
}

void RequestRouter::forgetDelivery(const QString &name) {
    // The answer may still be on its way out of this process.
    QTimer::singleShot(answerLeavesWithin, QCoreApplication::instance(),
                       [deliveries = m_deliveries, name] { deliveries.forget(name); });
}

Task<> RequestRouter::resolveShortenedLinks(OpenContextPtr context) {
    for (URL &url : context->urls) {
        if (!m_settings.shouldResolveShorteners() || !(url.hasScheme("http") || url.hasScheme("https")) ||
            !Shorteners::shouldResolve(m_container.viewContext(), url))
            continue;
        const URL resolved = co_await Shorteners::resolve(url, m_settings);
        if (resolved != url)
            context->originalUrls.insert(resolved, std::exchange(url, resolved));
    }
}

Task<> RequestRouter::selectApplications(OpenContextPtr context) {
    const NadrixHandler *handler = findHandler(m_container.viewContext(), *context);
    context->appendApps(*handler);
    if (!handler->script().isEmpty()) {
        try {
            co_await ScriptExecutorWrapper::runRuleScript(handler->script(), context);
        } catch (const std::exception &error) {
            //: Alert while a link is routed. The argument is the reason.
            Application::showError(localized("Failed to execute the handler script.\n\n%@", error));
        }
    }
    if (!context->hasVisibleApps())
        co_await walkRules(handler, context);
}

Task<> RequestRouter::walkRules(const NadrixHandler *handler, OpenContextPtr context) {
    const QList<NadrixHandlerRule *> rules = handler->rules();
    for (const NadrixHandlerRule *rule : rules) {
        if (rule->isDeleted() || rule->disabled() || !matches(*rule, *context))
            continue;
        context->apply(*rule);
        if (rule->scriptUse() && !rule->script().isEmpty()) {
            try {
                co_await ScriptExecutorWrapper::runRuleScript(rule->script(), context);
            } catch (const std::exception &error) {
                //: Alert while a link is routed. The arguments are the rule's name and the reason.
                const QString text = localized("Failed to execute the script from rule %@.\n\n%@", rule->name(), error);
                Application::showError(text);
            }
        }
        if (context->hasVisibleApps()) {
            context->launchInBackground = rule->launchInBackground();
            History::backfill(m_container.history(), *rule, *context);
            break;
        }
    }
}

std::optional<Task<>> RequestRouter::launchIfSingleApp(const OpenContextPtr &context, bool alwaysShowSelection) {
    const QList<NadrixHandlerApp *> apps = context->visibleApps();
    if (apps.size() > 1 || alwaysShowSelection)
        return std::nullopt;

    appDelegateLogger.info("opening default app for url");
    // Marked under the links as they arrived, which is how a resend names them.
    if (!context->delivery.isEmpty())
        context->launchMarks = m_deliveries.marksFor(context->delivery, context->received());
    // The launch runs up to its first wait here, so the application starts before its history row is written.
    Task<> launching = launch(apps.first(), context);
    History::backfill(m_container.history(), *apps.first(), "auto", *context);
    return launching;
}

Task<> RequestRouter::launch(const NadrixHandlerApp *app, OpenContextPtr context) {
    const auto activity = m_activity;
    co_await open(app, context, &m_container.history());
}
