/*
 * Checks at intervals whether the enabled handlers are still the default and notifies the user
 * when one is not. Switching the setting on runs start, which asks for permission, starts the
 * timer and makes a first pass through checkDefaultApps. A valid notifiedUserNotDefault marks a
 * handler as told; it is cleared when the handler is the default again, is disabled, or its notice
 * is taken back. The functions that wait are coroutines, and this object may be gone when they
 * resume, so they test a QPointer before they use its members again.
 */
#include "app/watchdog/Notifications.h"

#include "app/routing/DefaultApplication.h"
#include "app/store/PersistentService.h"
#include "app/watchdog/NotDefaultNotice.h"
#include "core/model/NadrixFileHandler.h"

#include <QGuiApplication>

using namespace std::chrono_literals;

namespace {

constexpr Logger logger{"Notifications"};
constexpr auto checkInterval = 600s;

/// Two extensions can share a type, and one notice for it is enough.
bool isDuplicate(const NadrixHandler *handler, QSet<QString> &reportedTypes) {
    const auto *file = dynamic_cast<const NadrixFileHandler *>(handler);
    const auto type = file ? file->utType() : std::nullopt;
    if (!type)
        return false;
    // Read before the insert below, which would make even the first handler of a type look like a
    // repeat.
    const bool isKnown = reportedTypes.contains(type->identifier());
    if (isKnown)
        logger.info("skipping duplicate not-default notification for %{public}s", type->identifier());
    reportedTypes.insert(type->identifier());
    return isKnown;
}

} // namespace

Notifications::Notifications(ObjectContext &objects, ConfigurationManager &settings, UserDefaults &defaults)
    : m_objects(objects), m_settings(settings), m_defaults(defaults) {
    m_backgroundActivity.setInterval(checkInterval);
    m_backgroundActivity.setTimerType(Qt::VeryCoarseTimer);
    m_backgroundActivity.callOnTimeout(this, [this] { startTask(checkDefaultApps()); });

    const auto followSetting = [this] { m_settings.notificationsEnabled() ? startTask(start()) : stop(); };
    settings.notificationsEnabled.onAssigned(this, followSetting);
    followSetting();
}

Notifications::~Notifications() {
    if (!m_notificationCenter)
        return;
    // Clears the dates of the notices that are about to vanish with the center, so that the next
    // launch can post them again.
    tellAgain(m_notificationCenter->shown());
    // The center withdraws the notices as it goes, and waits for that.
}

Task<> Notifications::start() {
    const QPointer self(this);
    const bool isAuthorized = co_await authorize();
    // The user may have switched it off again meanwhile.
    if (!self || !m_settings.notificationsEnabled())
        co_return;
    if (!isAuthorized) {
        // A refusal switches the setting off, which leads back through followSetting to stop.
        m_settings.notificationsEnabled = false;
    } else if (!backgroundIsActive()) {
        m_backgroundActivity.start();
        co_await checkDefaultApps();
    }
}

void Notifications::stop() {
    m_backgroundActivity.stop();
}

Task<bool> Notifications::authorize() {
    if (m_notificationCenter)
        co_return true;
    const QPointer self(this);
    // Held in a local until permission is granted, so a set m_notificationCenter means that the
    // user has agreed. The coroutine's own pointer also keeps the center alive over the waits
    // below.
    const auto center = std::make_shared<NotificationCenter>(m_defaults);
    try {
        const bool isGranted = co_await center->requestAuthorization();
        if (!isGranted) {
            logger.info("user did not allow notifications");
            co_return false;
        }
    } catch (const std::exception &error) {
        logger.error("requestAuthorization failed - %{public}s", error);
        co_return false;
    }
    // Either this object is gone, or another call that waited at the same time has set its center
    // first, and that one stays.
    if (!self || m_notificationCenter)
        co_return true;
    m_notificationCenter = center;
    connect(center.get(), &NotificationCenter::responded, this,
            [this](const QString &action, const QString &handlerID) {
                if (action == fixItAction)
                    fixDefaultApp(handlerID);
            });
    // A run that died left its notices up with buttons that nobody hears, and their handlers marked as told.
    const QStringList leftovers = co_await center->takeBackLeftovers();
    // start waits for this, so the dates are cleared before its first pass, which can then report
    // those handlers again.
    if (self)
        tellAgain(leftovers);
    co_return true;
}

void Notifications::tellAgain(const QStringList &handlerIDs) {
    for (const QString &uri : handlerIDs) {
        const auto id = m_objects.store().objectIDForURI(uri);
        if (auto *handler = id ? m_objects.find<NadrixHandler>(*id) : nullptr) {
            handler->notifiedUserNotDefault = QDateTime();
            saveDate(*handler);
        }
    }
}

Task<> Notifications::checkDefaultApps() {
    const QPointer self(this);
    const QList<NadrixHandler *> handlers = m_objects.fetch<NadrixHandler>();
    QSet<QString> reportedTypes;
    for (NadrixHandler *handler : handlers) {
        // Asked in the loop and not in the fetch, as a handler may be deleted or disabled while an
        // earlier notice is being posted.
        if (handler->isDeleted() || !handler->enabled())
            continue;
        const bool wasTold = handler->notifiedUserNotDefault().isValid();
        // The cached answer may date from a fix before this takeover, and would withdraw the notice at once.
        handler->setPrivateIsDefault(checkIsDefault(*handler));
        if (*handler->privateIsDefault()) {
            if (wasTold)
                watchAgain(*handler);
            continue;
        }
        if (wasTold || isDuplicate(handler, reportedTypes))
            continue;
        // Post first, date after: when posting fails, the date stays unset and a later pass can
        // try again.
        const bool isPosted = co_await postNotDefaultNotification(handler);
        if (!self)
            co_return;
        if (isPosted && !handler->isDeleted())
            noteThatUserWasTold(*handler);
    }
}

Task<bool> Notifications::postNotDefaultNotification(const NadrixHandler *handler) {
    if (!m_notificationCenter)
        co_return false;
    // Built before the wait, after which the handler is not used, so it may be deleted meanwhile.
    NotificationRequest request = notDefaultNotice(*handler);
    request.isQuiet = QGuiApplication::applicationState() == Qt::ApplicationActive;
    try {
        co_await m_notificationCenter->add(request);
    } catch (const std::exception &error) {
        logger.error("Failed to add notification request: %{public}s", error);
        co_return false;
    }
    co_return true;
}

void Notifications::noteThatUserWasTold(NadrixHandler &handler) {
    handler.notifiedUserNotDefault = QDateTime::currentDateTimeUtc();
    // Unsaved, it would keep the handler from being watched by the next pass.
    if (!saveDate(handler))
        handler.notifiedUserNotDefault = QDateTime();
    // Also after a failed save, since the notice is up and has to go once the handler is fixed.
    follow(handler);
}

void Notifications::follow(NadrixHandler &handler) {
    const QString uri = handler.uriRepresentation();
    if (m_followed.contains(uri))
        return;
    // Keyed by URI, so that a handler has one connection at most; withdraw takes it out again.
    m_followed.insert(uri, connect(&handler, &Observable::changed, this, [this, &handler] {
                          // The cached answer is fresh after every attempt to become the default.
                          if (handler.isDeleted())
                              withdraw(handler);
                          else if (!handler.enabled() || handler.privateIsDefault().value_or(false))
                              watchAgain(handler);
                      }));
}

void Notifications::withdraw(const NadrixHandler &handler) {
    const QString uri = handler.uriRepresentation();
    disconnect(m_followed.take(uri));
    if (m_notificationCenter)
        m_notificationCenter->withdraw(uri);
}

void Notifications::watchAgain(NadrixHandler &handler) {
    // Cuts the connection first, so that a change signalled by the new date cannot call this
    // again.
    withdraw(handler);
    handler.notifiedUserNotDefault = QDateTime();
    saveDate(handler);
}

// The result tells whether the date was written. Only noteThatUserWasTold acts on it; for the
// other callers the date stays cleared in memory.
bool Notifications::saveDate(NadrixHandler &handler) {
    // Alone, so that the user's pending edits are neither written nor lost with it.
    try {
        m_objects.saveAlone(handler.notifiedUserNotDefault);
        return true;
    } catch (const std::exception &error) {
        logger.error("failed to persist notification timestamp: %{public}s", error);
        return false;
    }
}

void Notifications::fixDefaultApp(const QString &handlerID) {
    const Logger &storeLogger = PersistentService::logger;
    const auto id = m_objects.store().objectIDForURI(handlerID);
    if (!id)
        return;
    // Looked up without a type, so that the log can tell a handler that is gone from an object of
    // another kind.
    StoredObject *object = m_objects.find(*id);
    if (!object)
        return storeLogger.error("Notifications: failed to load handler. %{public}s", "It no longer exists.");
    auto *handler = dynamic_cast<NadrixHandler *>(object);
    if (!handler)
        return storeLogger.error("Notifications: handler was not found %{public}s", handlerID);

    try {
        setAsDefault(*handler);
    } catch (const std::exception &error) {
        storeLogger.error("Notifications: failed to set as default application. %{public}s", error);
    }
    // Cleared even when the attempt failed, so that a later pass can tell the user again.
    handler->notifiedUserNotDefault = QDateTime();
    try {
        m_objects.saveAlone(handler->notifiedUserNotDefault);
    } catch (const std::exception &error) {
        storeLogger.error("Notifications: failed to save url type. %{public}s", error);
    }
}
