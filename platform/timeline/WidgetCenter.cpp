/*
 * Passes reload requests between processes as a signal on the session bus, with the widget kind as
 * its one argument. The sender gathers requests for a kind while a timer runs; the receiver lets
 * the bus connection filter by kind.
 */
#include "platform/timeline/WidgetCenter.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSet>
#include <QTimer>

namespace {

const QString objectPath = "/app/tarvelin/Nadrix/Widgets";
const QString interface = "app.tarvelin.Nadrix.Widgets";
const QString signalName = "ReloadTimelines";

// Long enough for a link to be on its way before the widgets wake up and read the store.
constexpr std::chrono::milliseconds delay(100);

// Connecting with a match on the arguments takes a receiver and a slot by name, so the callback is
// wrapped in an object.
class Subscription : public QObject {
    Q_OBJECT
public:
    Subscription(QObject *parent, std::function<void()> reload) : QObject(parent), m_reload(std::move(reload)) {}

public Q_SLOTS:
    void reload() { m_reload(); }

private:
    std::function<void()> m_reload;
};

} // namespace

void WidgetCenter::reloadTimelines(const QString &kind) {
    // The kinds whose timer is running. Nothing locks the set, so calls belong on the application
    // object's thread, where the timer fires.
    static QSet<QString> pending;
    if (pending.contains(kind))
        return;
    pending.insert(kind);
    QTimer::singleShot(delay, QCoreApplication::instance(), [kind] {
        // Removed before sending, so that a later request starts a timer of its own.
        pending.remove(kind);
        QDBusConnection::sessionBus().send(QDBusMessage::createSignal(objectPath, interface, signalName) << kind);
    });
}

void WidgetCenter::onReload(const QString &kind, QObject *context, std::function<void()> reload) {
    // The empty service name accepts any sender, and {kind} must equal the signal's first
    // argument. The subscription is a child of `context`, and its deletion ends the connection.
    QDBusConnection::sessionBus().connect({}, objectPath, interface, signalName, {kind}, "s",
                                          new Subscription(context, std::move(reload)), SLOT(reload()));
}

#include "WidgetCenter.moc"
