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
    Notifications(ObjectContext &objects, ConfigurationManager &settings);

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

    ObjectContext &m_objects;
    ConfigurationManager &m_settings;
    /// Set once authorisation has succeeded.
    std::shared_ptr<NotificationCenter> m_notificationCenter;
    QTimer m_backgroundActivity;
};
