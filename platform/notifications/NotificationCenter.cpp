/*
 * Shows, replaces and closes desktop notices over D-Bus. m_userInfo maps the id that the server
 * gave each notice to its user info, and record() copies that map to the defaults, where
 * takeBackLeftovers() of a later run finds it. requestAuthorization() has to come first, since it
 * learns the server name that the record carries. Signals from the server arrive in takeAction()
 * and forget(), which drop the id.
 */
#include "platform/notifications/NotificationCenter.h"

#include "platform/bundle/Bundle.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/text/Error.h"

#include <QCoroDBusPendingCall>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

namespace {

const QString service = "org.freedesktop.Notifications";
const QString path = "/org/freedesktop/Notifications";
/// A line for each notice on show: the server's unique name, the id and the user info.
const QString recordKey = "platform.notificationsShown";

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

NotificationCenter::NotificationCenter(UserDefaults &defaults) : m_defaults(defaults) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Qt finds these slots by their text, so the parameter types here must match both the slots in
    // the class and what the signals carry.
    bus.connect(service, path, service, "ActionInvoked", this, SLOT(takeAction(uint, QString)));
    bus.connect(service, path, service, "NotificationClosed", this, SLOT(forget(uint, uint)));
}

NotificationCenter::~NotificationCenter() {
    // The program may be ending, and then no event loop would send it later.
    const int timeoutMilliseconds = 500;
    // Each call waits up to half a second, so three notices on a server that hangs can hold up the
    // exit for 1.5 seconds.
    for (const uint id : m_userInfo.keys())
        QDBusConnection::sessionBus().call(closing(id), QDBus::Block, timeoutMilliseconds);
    // With the map empty, record() removes the key, and the next run finds no leftovers.
    m_userInfo.clear();
    record();
}

Task<bool> NotificationCenter::requestAuthorization() {
    const QDBusMessage reply = co_await call("GetCapabilities", QVariantList());
    if (reply.errorName() == "org.freedesktop.DBus.Error.ServiceUnknown")
        co_return false;
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw Error(reply.errorMessage());
    // A reply names its sender by unique name, such as ":1.42", not by the well-known name that
    // was called. A server that starts again gets another one.
    m_server = reply.service();
    co_return true;
}

Task<QStringList> NotificationCenter::takeBackLeftovers() {
    UserDefaults &defaults = m_defaults;
    defaults.synchronize();
    QStringList leftovers;
    for (const QString &line : defaults.string(recordKey).value_or(QString()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(' ');
        // User info must hold no blanks: a line with more than three fields is passed over.
        if (fields.size() != 3)
            continue;
        leftovers.append(fields[2]);
        // Ids hold only for the server that gave them; one that has started since shows none of them.
        if (fields[0] == m_server) {
            const QDBusPendingCall closed = QDBusConnection::sessionBus().asyncCall(closing(fields[1].toUInt()));
            co_await closed;
        }
    }
    // This wipes the whole record, so a notice added earlier in this run would lose its line too.
    defaults.set(recordKey, QVariant());
    co_return leftovers;
}

void NotificationCenter::record() const {
    QStringList lines;
    for (auto notice = m_userInfo.begin(); notice != m_userInfo.end(); ++notice)
        lines.append(QString("%1 %2 %3").arg(m_server).arg(notice.key()).arg(notice.value()));
    m_defaults.set(recordKey, lines.isEmpty() ? QVariant() : QVariant(lines.join('\n')));
}

Task<> NotificationCenter::add(NotificationRequest request) {
    QStringList actions;
    // The server expects one flat list in which identifiers and titles alternate.
    for (const auto &[identifier, title] : request.actions)
        actions << identifier << title;
    QVariantMap hints;
    hints["desktop-entry"] = Bundle::identifier();
    // The specification wants a byte here; a plain int would travel as a different D-Bus type.
    hints["urgency"] = QVariant::fromValue<uchar>(request.isQuiet ? 0 : 1);
    hints["sound-name"] = "dialog-information";
    hints["suppress-sound"] = request.isQuiet;
    // The server never gives out id 0, so 0 stands for "replaces nothing".
    const uint replaced = m_userInfo.key(request.userInfo, 0);
    const int neverExpires = 0;
    // Servers render markup in the body even when they do not offer it, and names in it come from outside.
    QVariantList arguments;
    arguments << "Nadrix" << replaced << Bundle::identifier() << request.title << request.body.toHtmlEscaped()
              << actions << hints << neverExpires;

    // This object may be destroyed while the reply is awaited, so members are touched afterwards
    // only if it still exists.
    const QPointer self(this);
    const QDBusMessage reply = co_await call("Notify", arguments);
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw Error(reply.errorMessage());
    if (self) {
        // The server may answer with the id that was replaced. Removing after the insert would
        // then drop the new entry.
        m_userInfo.remove(replaced);
        m_userInfo.insert(reply.arguments().value(0).toUInt(), request.userInfo);
        record();
    }
}

QStringList NotificationCenter::shown() const {
    return m_userInfo.values();
}

void NotificationCenter::withdraw(const QString &userInfo) {
    // keys() returns a list of its own, so the map can shrink inside the loop. The closing is sent
    // without waiting for an answer, and the signal it causes finds the id already gone in
    // forget().
    for (const uint id : m_userInfo.keys(userInfo)) {
        m_userInfo.remove(id);
        QDBusConnection::sessionBus().send(closing(id));
    }
    record();
}

void NotificationCenter::takeAction(uint id, const QString &actionIdentifier) {
    // Signals about other programs' notices may arrive too, and their ids are not in the map.
    if (!m_userInfo.contains(id))
        return;
    // The id goes before the signal is emitted, so whoever handles the answer no longer finds this
    // notice in shown().
    const QString userInfo = m_userInfo.take(id);
    record();
    // Servers that offer the buttons in a menu leave the notice up, with buttons that would go nowhere now.
    QDBusConnection::sessionBus().send(closing(id));
    Q_EMIT responded(actionIdentifier, userInfo);
}

void NotificationCenter::forget(uint id, uint /*reason*/) {
    if (m_userInfo.remove(id))
        record();
}
