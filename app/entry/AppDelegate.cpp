/*
 * Takes in what the desktop and other programs ask for, and ties the router, the chooser and the
 * store together. The entry points for links build an OpenContext, and captureAndRoute() adds what
 * the delivery tells before the router gets it. The router can call back into
 * presentAppSelection(), which shows the chooser. Links that fail come back as texts, which are
 * joined into one exception for the caller. When the application ends, applicationWillTerminate()
 * saves the store or tells the user what is lost.
 */
#include "app/entry/AppDelegate.h"

#include "app/entry/AppIntents.h"
#include "app/entry/Capture.h"
#include "app/entry/CommandURL.h"
#include "app/routing/Handlers.h"
#include "app/routing/History.h"
#include "app/routing/Open.h"
#include "app/store/PersistentService.h"
#include "app/store/UnsavedChanges.h"
#include "core/application/Application.h"
#include "platform/bundle/Bundle.h"
#include "platform/display/DisplayServer.h"
#include "platform/pasteboard/Pasteboard.h"
#include "platform/text/Localized.h"

#include <QApplication>
#include <QMessageBox>

using namespace std::chrono_literals;

namespace {

constexpr auto firstWindowDelay = 300ms;
/// The chooser closes when it loses the focus, so it lets the windows of the start-up come first.
constexpr auto chooserStartUpDelay = 1000ms;
// How long the menu bar item shows itself after a reopen, if the settings otherwise hide it.
constexpr auto menuBarItemGlimpse = 5s;

} // namespace

// m_focusFilter must be declared before m_router, whose initialiser reads it. The router's
// callback holds this object's address, so the delegate must stay where it is.
AppDelegate::AppDelegate(PersistentContainer &container, ConfigurationManager &settings, UserDefaults &defaults)
    : m_container(container),
      m_settings(settings),
      m_focusFilter(defaults),
      m_router(container, settings, m_focusFilter.focusHint, std::bind_front(&AppDelegate::presentAppSelection, this)),
      m_appSelectorPresenter(container, settings) {
    m_timestampStarted.start();
}

// The arguments are taken by value because the coroutine can be suspended, and references to a
// caller's temporaries would then dangle.
Task<> AppDelegate::openURLs(QStringList urls, Delivery delivery) {
    QList<URL> links;
    std::exception_ptr refusal;
    std::vector<Task<QStringList>> routings;
    const RequestSender sender = RequestSender::of(delivery);
    for (const QString &text : std::as_const(urls)) {
        // The try block is inside the loop, so one refused text does not keep the others from
        // opening.
        try {
            if (const URL url = parsedURL(text); !CommandURL::isCommand(url))
                links.append(url);
            else if (auto routing = handleCommandURL(url, delivery, sender))
                routings.push_back(std::move(*routing));
        } catch (const ApplicationError &error) {
            // After a click, nobody reads the caller's error.
            Application::presentError(error);
            // Kept for later, since throwing here would abandon the links still to come. Of
            // several refusals, the last one is reported.
            refusal = std::current_exception();
        }
    }
    // The plain links of a delivery travel as a single request, while a command that opens links
    // makes a request of its own.
    if (!links.isEmpty())
        routings.push_back(captureAndRoute(OpenContext::make(links), delivery, sender));
    QStringList failures;
    for (Task<QStringList> &routing : routings)
        failures += co_await routing;
    // The caller gets its error after the routings have finished, and a refusal goes before the
    // collected failures.
    if (refusal)
        std::rethrow_exception(refusal);
    if (!failures.isEmpty())
        throw Error(failures.join('\n'));
}

Task<> AppDelegate::routeAll(OpenContextPtr context, Delivery delivery) {
    // The temporary sender lives until the whole co_await expression is done, so the references
    // stay valid while the routing is suspended.
    const QStringList failures = co_await captureAndRoute(context, delivery, RequestSender::of(delivery));
    if (!failures.isEmpty())
        throw Error(failures.join('\n'));
}

Task<> AppDelegate::printFile(QString fileURL, Delivery delivery) {
    // This function is no coroutine, so an exception from parsedURL() leaves the call itself and
    // not the task.
    const OpenContextPtr context = OpenContext::make({parsedURL(fileURL)});
    context->isForPrinting = true;
    return routeAll(context, std::move(delivery));
}

Task<> AppDelegate::continueUserActivity(QString url, Delivery delivery) {
    const auto page = URL::parse(url);
    // A text that does not parse and a link of another scheme, such as file, are refused alike.
    if (!page || !(page->hasScheme("http") || page->hasScheme("https"))) {
        //: Error for a handed-over link. The argument is that link.
        const Error error(localized("Only a web page can be handed over: %@", url), {url});
        applicationLogger.error("didFailToContinueUserActivityWithType %{public}s - %{public}s", "web browsing", error);
        throw error;
    }
    const OpenContextPtr context = OpenContext::make({*page});
    context->handoff = true;
    return routeAll(context, std::move(delivery));
}

Task<> AppDelegate::sendToNadrix(Delivery delivery) {
    const auto isOpenable = [this](const QString &scheme) {
        return isOpenableScheme(scheme, &m_container.viewContext());
    };
    const OpenContextPtr context =
        OpenContext::make(Pasteboard::readURLs(Pasteboard::Kind::primarySelection, isOpenable));
    // The clipboard is read only if the selection holds no link that can be opened. If neither
    // does, the request ends quietly, without an error.
    if (context->urls.isEmpty())
        context->urls = Pasteboard::readURLs(Pasteboard::Kind::general, isOpenable);
    if (context->urls.isEmpty())
        co_return;
    context->shareMenu = true;
    co_await routeAll(context, std::move(delivery));
}

void AppDelegate::showWindow(const QString &name, const Delivery &) {
    for (const WindowID id : {WindowID::settings, WindowID::history, WindowID::releaseNotes}) {
        if (rawValue(id) != name)
            continue;
        // The name is matched first, so an unknown window is reported as such even without a
        // display.
        if (!DisplayServer::isAvailable()) {
            //: Error for a request to open a window while Nadrix runs without a display.
            throw Error(localized("There is no display on which to open a window."));
        }
        openWindow(id);
        return;
    }
    //: Error for a program that asks for a window that does not exist. The argument is its name.
    throw Error(localized("Unknown window: %@", name));
}

Task<QStringList> AppDelegate::captureAndRoute(const OpenContextPtr &context, const Delivery &delivery,
                                               const RequestSender &sender) {
    // This happens during the call and not at the first await, because the function is no
    // coroutine. The context is thus complete when the router receives it.
    capture(*context, delivery, sender);
    return m_router.processOpenRequest(context);
}

// Returns a routing for the caller to await when the command opens links. Otherwise the task runs
// on its own, and the empty result means that there is nothing to wait for.
std::optional<Task<QStringList>> AppDelegate::handleCommandURL(const URL &url, const Delivery &delivery,
                                                               const RequestSender &sender) {
    const CommandURL command(url);
    // The native host is tested first, so a sender that passes both tests counts as one. Whoever
    // passes neither is a stranger.
    const auto kind = sender.isNativeHost()   ? CommandURL::Sender::nativeHost
                      : sender.isOwnProgram() ? CommandURL::Sender::ownProgram
                                              : CommandURL::Sender::stranger;
    if (command.kind() == CommandURL::Kind::open) {
        const OpenContextPtr context = command.request(kind);
        context->shareMenu = sender.isShareExtension();
        // Whoever relays a command is not the source of its links.
        return captureAndRoute(context, {.activationToken = delivery.activationToken, .name = delivery.name}, {});
    }
    const OpenContextPtr context = OpenContext::make();
    context->activationToken = delivery.activationToken;
    // The application is looked up before the task starts, so an exception from the lookup still
    // reaches the catch in openURLs().
    startTask(open(command.application(m_container.viewContext(), kind), context));
    return std::nullopt;
}

Task<QStringList> AppDelegate::presentAppSelection(QList<OpenContextPtr> contexts,
                                                   std::optional<QPoint> mouseLocation) {
    // Without a display there is nobody to ask, so the links go back to the router as failures.
    if (!DisplayServer::isAvailable()) {
        QStringList failures;
        for (const OpenContextPtr &context : contexts)
            failures += reportMissingDisplay(*context);
        co_return failures;
    }
    // The sender has its answer only once the links are in view: a Nadrix that ends before then gets them again.
    if (const auto remaining = sinceStart(chooserStartUpDelay); remaining > 0ms)
        co_await QCoro::sleepFor(remaining);
    m_appSelectorPresenter.show(contexts, mouseLocation);
    // This does not wait for the user's choice: an empty list says that the links were handed to
    // the chooser, not that they were opened.
    co_return {};
}

void AppDelegate::openFirstWindow(WindowID id, const std::function<void(QWidget &window)> &then) {
    // Both values are copied, since the lambda runs after this call has returned. The follow-up is
    // skipped when no window came up or no function was given.
    afterStart(firstWindowDelay, [id, then] {
        if (QWidget *window = openWindow(id); window && then)
            then(*window);
    });
}

/// One clock for both delays keeps their order, however slow the launch is.
std::chrono::milliseconds AppDelegate::sinceStart(std::chrono::milliseconds delay) const {
    // If 700 ms have passed, a delay of 1000 ms has 300 ms left; after 1400 ms the difference of
    // -400 becomes 0, and the action is due at once.
    return std::max(delay - std::chrono::milliseconds(m_timestampStarted.elapsed()), 0ms);
}

void AppDelegate::afterStart(std::chrono::milliseconds delay, const std::function<void()> &action) {
    // With this object as its context, the timer does not fire once the delegate is gone. A coarse
    // timer could blur the distance between the delays.
    QTimer::singleShot(sinceStart(delay), Qt::PreciseTimer, this, action);
}

QStringList AppDelegate::reportMissingDisplay(OpenContext &context) {
    QStringList names;
    for (const NadrixHandlerApp *app : context.visibleApps())
        names.append(app->displayName());
    QStringList failures;
    for (const URL &url : context.urls) {
        //: Written to standard error. The arguments are a link and a list of applications.
        failures.append(localized("%@ was not opened: there is no display on which to choose between %@.",
                                  url.absoluteString(), names.join(", ")));
        Application::showError(failures.last());
    }
    // In the history the links count as cancelled, just as when the chooser is dismissed.
    for (const HistoryItemPtr &item : context.historyItems)
        item->launchKind = "cancelled";
    History::saveBackfill(m_container.history(), context.historyItems.values());
    return failures;
}

QList<BusDelegate::Entity> AppDelegate::entities(const QString &kind) {
    return AppIntentEntityQuery(m_container.viewContext(), kind).suggestedEntities();
}

Task<> AppDelegate::performAction(QString action, QString target, QString url, Delivery delivery) {
    return performAppIntent(m_container.viewContext(), action, target, url, delivery.activationToken);
}

void AppDelegate::answered(const QString &deliveryName) {
    m_router.forgetDelivery(deliveryName);
}

QString AppDelegate::setFocus(const QString &hint) {
    // An empty hint clears the focus, and is stored as no value instead of an empty text.
    m_focusFilter.focusHint = hint.isEmpty() ? std::nullopt : std::optional(hint);
    //: Printed by the command when it has cleared the focus hint.
    return hint.isEmpty() ? localized("Nadrix uses no focus hint now.") : m_focusFilter.displayRepresentation();
}

QStringList AppDelegate::focusHints() {
    return NadrixSetFocusFilterIntent::options(m_container.viewContext());
}

void AppDelegate::applicationShouldHandleReopen() {
    appDelegateLogger.info("applicationShouldHandleReopen");
    if (!DisplayServer::isAvailable())
        return;
    // Windows that are already open are enough of an answer. Otherwise the settings open, and the
    // menu bar item shows itself for a moment if it was hidden.
    if (hasVisibleWindows())
        return bringWindowsToFront();
    if (!m_settings.showMenuBarItemExtra()) {
        m_settings.showMenuBarItemExtra = true;
        // The setting is read when the timer fires, not now, so the item stays if the user
        // switches it on in the meantime.
        QTimer::singleShot(menuBarItemGlimpse, this,
                           [this] { m_settings.showMenuBarItemExtra = m_settings.showMenuBarItem(); });
    }
    openWindow(WindowID::settings);
}

void AppDelegate::applicationWillTerminate(Termination termination) {
    appDelegateLogger.info("applicationWillTerminate");
    // This comes before the save, so the early returns after a failure cannot skip it.
    if (termination.storesVersion)
        m_settings.currentVersion = Bundle::version();
    ObjectContext &objects = m_container.viewContext();
    try {
        objects.save();
    } catch (const std::exception &error) {
        // Handlers that the next link makes again are no loss. If nothing else was unsaved, a line
        // in the log is enough and the user is not troubled.
        forgetWaitingHandlers(objects);
        if (!objects.hasChanges()) {
            PersistentService::logger.error("failed to save the new handlers, which the next link makes again. "
                                            "%{public}s",
                                            error);
            return;
        }
        PersistentService::logger.error("failed to save changed in the context, %d objects lost. %{public}s",
                                        objects.changedObjects().size(), error);
        const QString lost = describeUnsavedChanges(objects);
        //: Alert when Nadrix quits. The arguments name the rules, applications and handlers, and the reason.
        const QString text = localized("Nadrix could not save these changes before quitting, and they are lost: "
                                       "%@.\n\n%@",
                                       lost, error);
        // Where the user is not to be asked, the text goes to standard error, and the end is not
        // held up by an alert that waits for an answer.
        if (!termination.asksUser) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(text));
            return;
        }
        Application::showError(text);
        // The event loop has ended, so the alert gets one of its own until it is answered.
        QCoreApplication::processEvents();
        // The pass above gives the alert a chance to come up. If none were visible at the first
        // look, the loop below would end at once and the alert would vanish with the application.
        const auto alertIsShown = [] {
            return std::ranges::any_of(QApplication::topLevelWidgets(), [](const QWidget *window) {
                return window->isVisible() && qobject_cast<const QMessageBox *>(window);
            });
        };
        // WaitForMoreEvents sleeps until something happens, so the loop does not keep the
        // processor busy while the alert is open.
        while (alertIsShown())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
