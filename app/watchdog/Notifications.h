#pragma once

#include "app/store/ConfigurationManager.h"
#include "core/model/NadrixHandler.h"
#include "core/store/ObjectContext.h"
#include "platform/notifications/NotificationCenter.h"

#include <QTimer>

/// The watchdog: while the setting `notificationsEnabled` is on, it tells the user once about each handler that
/// another application has taken over.
class Notifications : public QObject {
public:
    Notifications(ObjectContext &objects, ConfigurationManager &settings, UserDefaults &defaults);
    /// Withdraws the notices that are still shown, since no one would answer their buttons, and lets the next start
    /// tell of their handlers again.
    ~Notifications() override;

    bool backgroundIsActive() const { return m_backgroundActivity.isActive(); }

    /// One pass over the handlers.
    Task<> checkDefaultApps();
    /// `handlerID` is the URI of a handler.
    void fixDefaultApp(const QString &handlerID);

private:
    /// Switches the setting off when the desktop takes no notifications.
    Task<> start();
    void stop();
    Task<bool> authorize();
    Task<bool> postNotDefaultNotification(const NadrixHandler *handler);
    void noteThatUserWasTold(NadrixHandler &handler);
    /// Withdraws the notice when the handler no longer needs it.
    void follow(NadrixHandler &handler);
    void withdraw(const NadrixHandler &handler);
    /// Nadrix is its default again, so the next takeover is told again.
    void watchAgain(NadrixHandler &handler);
    /// Clears the date of each handler, by its URI, whose notice nobody answered.
    void tellAgain(const QStringList &handlerIDs);
    /// False after a failure, which it logs.
    bool saveDate(NadrixHandler &handler);

    ObjectContext &m_objects;
    ConfigurationManager &m_settings;
    UserDefaults &m_defaults;
    /// Set once authorisation has succeeded.
    std::shared_ptr<NotificationCenter> m_notificationCenter;
    QTimer m_backgroundActivity;
    /// By the URI of the handler whose notice is followed.
    QHash<QString, QMetaObject::Connection> m_followed;
};
