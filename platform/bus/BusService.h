#pragma once

#include "platform/bus/Delivery.h"
#include "platform/process/Task.h"

#include <QDBusMessage>
#include <QDBusVirtualObject>

/// Carries out the requests that arrive on the bus. What it throws becomes the caller's error.
class BusDelegate {
public:
    /// An identifier and a name.
    using Entity = std::pair<QString, QString>;

    virtual ~BusDelegate() = default;

    virtual void applicationShouldHandleReopen() = 0;
    /// Ends once every link is opened, refused or put before the user.
    virtual Task<> openURLs(QStringList urls, Delivery delivery) = 0;
    /// These three end as `openURLs` does.
    virtual Task<> printFile(QString fileURL, Delivery delivery) = 0;
    /// Handoff: a web page that another device passed on.
    virtual Task<> continueUserActivity(QString url, Delivery delivery) = 0;
    /// The Services request: the links that are selected or copied.
    virtual Task<> sendToNadrix(Delivery delivery) = 0;
    /// Opens one of `BusNames::windows`.
    virtual void showWindow(const QString &name, const Delivery &delivery) = 0;
    virtual QList<Entity> entities(const QString &kind) = 0;
    virtual Task<> performAction(QString action, QString target, QString url, Delivery delivery) = 0;
    /// The caller has its answer, so it will not send the request of this name again.
    virtual void answered(const QString &deliveryName) = 0;
    /// Returns the summary of the new setting.
    virtual QString setFocus(const QString &hint) = 0;
    virtual QStringList focusHints() = 0;
};

/// Nadrix's object on the session bus. Calls are answered from the event loop.
class BusService : public QDBusVirtualObject {
    Q_OBJECT

public:
    explicit BusService(BusDelegate &delegate);

    /// Whether some process owns Nadrix's name.
    static bool isPublished();
    /// False when another process owns the name. Throws an Error when there is no bus.
    bool publish();
    /// Gives up the name. Calls that are already on their way are still answered.
    void withdraw();

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

Q_SIGNALS:
    /// The bus has gone, and the login session with it.
    void disconnected();

private:
    Task<> answer(QDBusMessage call);
    /// The task of a request that opens links, or none.
    std::optional<Task<>> routing(const QDBusMessage &call);
    QVariantList dispatch(const QDBusMessage &call);

    BusDelegate &m_delegate;
};
