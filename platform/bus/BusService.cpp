/*
 * Publishes one virtual object on the session bus and turns the calls it gets into calls of the
 * delegate. A single table of methods drives both the introspection text and the check of incoming
 * calls. An accepted call runs as a task: work that the delegate returns as a task is awaited, the
 * rest is dispatched directly, and a thrown exception becomes an error reply. Once the reply is
 * sent, the delegate hears the request's delivery name and the startup feedback ends.
 */
#include "platform/bus/BusService.h"

#include "platform/bus/BusNames.h"
#include "platform/display/DisplayServer.h"
#include "platform/text/Localized.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusPendingReply>
#include <QTimer>

namespace {

struct Method {
    const char *interface;
    const char *name;
    /// "name:signature", separated by blanks.
    QString arguments;
    const char *result = nullptr;

    // Joins the types alone, in the form in which a message states them: "uris:as
    // platform_data:a{sv}" gives "asa{sv}". Empty arguments split into one empty piece, which adds
    // nothing, so the signature is empty too.
    QString signature() const {
        QString signature;
        for (const QString &argument : arguments.split(' '))
            signature += argument.section(':', 1);
        return signature;
    }

    QString introspection() const {
        QString xml = QString(R"(<method name="%1">)").arg(name);
        // Empty parts are skipped here, or a method without arguments would be described with one
        // nameless argument.
        for (const QString &argument : arguments.split(' ', Qt::SkipEmptyParts))
            xml += QString(R"(<arg direction="in" name="%1" type="%2"/>)")
                       .arg(argument.section(':', 0, 0), argument.section(':', 1));
        if (result)
            xml += QString(R"(<arg direction="out" type="%1"/>)").arg(result);
        return xml + "</method>\n";
    }
};

// Names are unique across both interfaces, so a call that states no interface still finds one row.
// Platform data has to stay the last argument, where platformDataOf looks for it. A new row also
// needs its branch in answer, routing or dispatch, since dispatch treats a method it does not know
// as an action name.
const Method methods[] = {
    {BusNames::applicationInterface, "Activate", "platform_data:a{sv}"},
    {BusNames::applicationInterface, "Open", "uris:as platform_data:a{sv}"},
    {BusNames::applicationInterface, "ActivateAction", "action_name:s parameter:av platform_data:a{sv}"},
    {BusNames::nadrixInterface, "Start", "platform_data:a{sv}"},
    {BusNames::nadrixInterface, "Print", "uri:s platform_data:a{sv}"},
    {BusNames::nadrixInterface, "Handoff", "uri:s platform_data:a{sv}"},
    {BusNames::nadrixInterface, "Services", "platform_data:a{sv}"},
    {BusNames::nadrixInterface, "Show", "window:s platform_data:a{sv}"},
    {BusNames::nadrixInterface, "Entities", "kind:s", "a(ss)"},
    {BusNames::nadrixInterface, "PerformAction", "action:s target:s url:s platform_data:a{sv}"},
    {BusNames::nadrixInterface, "SetFocus", "hint:s", "s"},
    {BusNames::nadrixInterface, "FocusHints", "", "as"},
    {BusNames::nadrixInterface, "Quit", ""},
};

QDBusConnection bus() {
    return QDBusConnection::sessionBus();
}

QVariantMap platformDataOf(const QDBusMessage &call) {
    // Tests the signature first, so the last argument is taken only when there is one and it is a
    // map. Calls such as Quit or SetFocus give an empty map.
    return call.signature().endsWith("a{sv}") ? qdbus_cast<QVariantMap>(call.arguments().constLast()) : QVariantMap();
}

QString activationTokenOf(const QDBusMessage &call) {
    const QVariantMap data = platformDataOf(call);
    // The activation token wins; the startup ID serves only when the token's key is absent.
    return data.value(BusNames::activationTokenKey, data.value(BusNames::startupIDKey)).toString();
}

// This clock also counts the time spent in suspend, unlike CLOCK_MONOTONIC, so the two must not be
// compared.
std::chrono::nanoseconds sinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

Delivery deliveryOf(const QDBusMessage &call) {
    // Both questions are out at once: the link waits for the slower answer, not for the two in turn.
    const DisplayServer::InputQuery input;
    QDBusPendingReply<uint> caller = bus().interface()->asyncCall("GetConnectionUnixProcessID", call.service());
    Delivery delivery{.activationToken = activationTokenOf(call),
                      .input = input.answer(),
                      .name = platformDataOf(call).value(BusNames::deliveryKey).toString()};
    // Blocks until the bus has answered. If the caller has already left the bus, the query fails,
    // and the delivery keeps no process ID and a zero time.
    if (caller.waitForFinished(); caller.isValid()) {
        delivery.caller = caller.value();
        delivery.callerSeen = sinceBoot();
    }
    return delivery;
}

} // namespace

BusService::BusService(BusDelegate &delegate) : m_delegate(delegate) {
    // Qt can marshal the list that Entities returns, "a(ss)", only after both the pair and the
    // list are registered.
    qDBusRegisterMetaType<BusDelegate::Entity>();
    qDBusRegisterMetaType<QList<BusDelegate::Entity>>();
}

bool BusService::isPublished() {
    return bus().isConnected() && bus().interface()->isServiceRegistered(BusNames::service);
}

bool BusService::publish() {
    if (!bus().isConnected()) {
        //: Nadrix cannot start. The argument is the reason.
        throw Error(localized("Cannot reach the session bus. %@", bus().lastError().message()));
    }
    // The client library raises this signal itself when the connection is lost. No service sends
    // it, hence the empty service name.
    bus().connect({}, "/org/freedesktop/DBus/Local", "org.freedesktop.DBus.Local", "Disconnected", this,
                  SIGNAL(disconnected()));
    // The object before the name: the first call may follow the name at once.
    bus().registerVirtualObject(BusNames::objectPath, this);
    return bus().registerService(BusNames::service);
}

void BusService::withdraw() {
    bus().unregisterService(BusNames::service);
}

QString BusService::introspect(const QString &) const {
    QString xml;
    for (const char *interface : {BusNames::applicationInterface, BusNames::nadrixInterface}) {
        xml += QString("<interface name=\"%1\">\n").arg(interface);
        for (const Method &method : methods) {
            // Compares addresses, not text. This works because the rows and the loop use the same
            // BusNames arrays; a row that spelled out its interface as a literal could be missing
            // from the introspection.
            if (method.interface == interface)
                xml += method.introspection();
        }
        xml += "</interface>\n";
    }
    return xml;
}

bool BusService::handleMessage(const QDBusMessage &message, const QDBusConnection &connection) {
    const Method *method = std::ranges::find_if(methods, [&](const Method &method) {
        return message.member() == method.name &&
               (message.interface().isEmpty() || message.interface() == method.interface);
    });
    // Qt answers the standard interfaces, and refuses the rest.
    if (method == std::end(methods))
        return false;

    // Later code relies on this check when it reads arguments by position. An Open with only a
    // list of links has the signature "as" and is refused with "Open takes (asa{sv})."
    if (message.signature() == method->signature())
        startTask(answer(message));
    else
        connection.send(message.createErrorReply(QDBusError::InvalidArgs,
                                                 QString("%1 takes (%2).").arg(method->name, method->signature())));
    // Also true after a refusal: an error has gone out, and Qt must not answer the call a second
    // time.
    return true;
}

// Takes the call by value, since the task can outlive the message that handleMessage was given by
// reference.
Task<> BusService::answer(QDBusMessage call) {
    QDBusMessage reply = call.createReply();
    try {
        if (call.member() == "PerformAction") {
            const QVariantList arguments = call.arguments();
            // Indexing without a check holds because the signature guarantees three strings before
            // the platform data.
            Task<> action = m_delegate.performAction(arguments[0].toString(), arguments[1].toString(),
                                                     arguments[2].toString(), deliveryOf(call));
            co_await action;
        } else if (call.member() == "Open") {
            // The caller learns whether every link found its way.
            Task<> opening = m_delegate.openURLs(call.arguments().value(0).toStringList(), deliveryOf(call));
            co_await opening;
        } else if (std::optional<Task<>> opening = routing(call)) {
            co_await *opening;
        } else {
            reply.setArguments(dispatch(call));
        }
    } catch (const std::exception &error) {
        reply = call.createErrorReply(BusNames::failedError, localizedDescription(error));
    }
    // Reached after success and failure alike. The reply goes first, because the delegate is then
    // told that the caller has its answer.
    bus().send(reply);
    m_delegate.answered(platformDataOf(call).value(BusNames::deliveryKey).toString());
    DisplayServer::endStartupFeedback(activationTokenOf(call));
}

// Returns none for a call that dispatch has to handle. ActivateAction belongs here only with
// "services"; with "quit" or a window's name it is left to dispatch.
std::optional<Task<>> BusService::routing(const QDBusMessage &call) {
    const QString name = call.member();
    const QString first = call.arguments().value(0).toString();
    if (name == "Print")
        return m_delegate.printFile(first, deliveryOf(call));
    if (name == "Handoff")
        return m_delegate.continueUserActivity(first, deliveryOf(call));
    if (name == "Services" || (name == "ActivateAction" && first == "services"))
        return m_delegate.sendToNadrix(deliveryOf(call));
    return std::nullopt;
}

QVariantList BusService::dispatch(const QDBusMessage &call) {
    const QString name = call.member();
    const QVariant first = call.arguments().value(0);

    // Start needs no work of its own: the empty reply already shows that the process is running.
    if (name == "Start")
        return {};
    if (name == "Entities")
        return {QVariant::fromValue(m_delegate.entities(first.toString()))};
    if (name == "SetFocus")
        return {m_delegate.setFocus(first.toString())};
    if (name == "FocusHints")
        return {m_delegate.focusHints()};

    // The rest is told apart by method or by first argument, and replies without a value.
    // ActivateAction with "quit" acts as Quit, and with "history" as Show with "history". Show
    // passes any name on to the delegate, whereas an unknown action name throws, which answer
    // turns into an error reply.
    if (name == "Activate")
        m_delegate.applicationShouldHandleReopen();
    else if (name == "Quit" || (name == "ActivateAction" && first.toString() == "quit"))
        // As the tray menu's Quit, once the answer is out.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(); });
    else if (name == "Show" || std::find(std::begin(BusNames::windows), std::end(BusNames::windows),
                                         first.toString()) != std::end(BusNames::windows))
        m_delegate.showWindow(first.toString(), deliveryOf(call));
    else {
        //: Error for a program that asks for an action that does not exist. The argument is its name.
        throw Error(localized("Unknown action: %@", first.toString()));
    }
    return {};
}
