#include "platform/notifications/NotificationCenter.h"

#include "platform/bundle/Bundle.h"
#include "platform/text/Error.h"

#include <QCoroDBusPendingCall>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

namespace {

const QString service = "org.freedesktop.Notifications";
const QString path = "/org/freedesktop/Notifications";

QDBusMessage methodCall(const QString &method, const QVariantList &arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, service, method);
    message.setArguments(arguments);
    return message;
}

Task<QDBusMessage> call(QString method, QVariantList arguments) {
    const QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(methodCall(method, arguments));
    co_return co_await pending;
}

QDBusMessage closing(uint id) {
    return methodCall("CloseNotification", {id});
}

} // namespace

NotificationCenter::NotificationCenter() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(service, path, service, "ActionInvoked", this, SLOT(takeAction(uint, QString)));
    bus.connect(service, path, service, "NotificationClosed", this, SLOT(forget(uint, uint)));
}

NotificationCenter::~NotificationCenter() {
    // The program may be ending, and then no event loop would send it later.
    const int timeoutMilliseconds = 500;
    for (const uint id : m_userInfo.keys())
        QDBusConnection::sessionBus().call(closing(id), QDBus::Block, timeoutMilliseconds);
}

Task<bool> NotificationCenter::requestAuthorization() {
    const QDBusMessage reply = co_await call("GetCapabilities", QVariantList());
    if (reply.errorName() == "org.freedesktop.DBus.Error.ServiceUnknown")
        co_return false;
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw Error(reply.errorMessage());
    co_return true;
}

Task<> NotificationCenter::add(NotificationRequest request) {
    QStringList actions;
    for (const auto &[identifier, title] : request.actions)
        actions << identifier << title;
    QVariantMap hints;
    hints["desktop-entry"] = Bundle::identifier();
    hints["urgency"] = QVariant::fromValue<uchar>(request.isQuiet ? 0 : 1);
    hints["sound-name"] = "dialog-information";
    hints["suppress-sound"] = request.isQuiet;
    const uint replaced = m_userInfo.key(request.userInfo, 0);
    const int neverExpires = 0;
    // Servers render markup in the body even when they do not offer it, and names in it come from outside.
    QVariantList arguments;
    arguments << "Nadrix" << replaced << Bundle::identifier() << request.title << request.body.toHtmlEscaped()
              << actions << hints << neverExpires;

    const QPointer self(this);
    const QDBusMessage reply = co_await call("Notify", arguments);
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw Error(reply.errorMessage());
    if (self) {
        m_userInfo.remove(replaced);
        m_userInfo.insert(reply.arguments().value(0).toUInt(), request.userInfo);
    }
}

QStringList NotificationCenter::shown() const {
    return m_userInfo.values();
}

void NotificationCenter::withdraw(const QString &userInfo) {
    for (const uint id : m_userInfo.keys(userInfo)) {
        m_userInfo.remove(id);
        QDBusConnection::sessionBus().send(closing(id));
    }
}

void NotificationCenter::takeAction(uint id, const QString &actionIdentifier) {
    if (m_userInfo.contains(id))
        Q_EMIT responded(actionIdentifier, m_userInfo.take(id));
}

void NotificationCenter::forget(uint id, uint /*reason*/) {
    m_userInfo.remove(id);
}
