/*
 * Looks at and operates the windows of other programs by two routes. Window titles, focus and
 * mouse clicks go through xdotool and xprop; controls are found by walking the tree of accessible
 * objects over D-Bus. The walk starts at the registry's root, whose children are the applications,
 * with their windows below and the controls below those. exposeControls() has to run before the
 * programs start whose controls are to be found. Each step of a walk is a blocking call to another
 * process, so the searches test the cheaper exclusions first and skip hidden branches whole.
 */
#include "tests/support/Screen.h"

#include "tests/support/Testing.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

QString xdotool(const QStringList &arguments) {
    return QString(run(QStringList("xdotool") + arguments).standardOutput).trimmed();
}

QStringList windowsOf(qint64 processID) {
    QStringList titles;
    // With --all a window must meet both conditions, being visible and belonging to the process;
    // xdotool's default is to accept either.
    const QString windows = xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(processID)});
    for (const QString &window : windows.split('\n', Qt::SkipEmptyParts))
        titles.append(xdotool({"getwindowname", window}));
    return titles;
}

bool waitForActiveWindow(const QString &title) {
    // getwindowfocus hands its window on to getwindowname within the same call. The title must
    // match exactly.
    return waitUntil([&] { return xdotool({"getwindowfocus", "getwindowname"}) == title; });
}

QString windowProperties(qulonglong window) {
    return QString(run({"xprop", "-id", QString::number(window)}).standardOutput);
}

namespace {

const QString accessible = "org.a11y.atspi.Accessible";

/// Not connected until the launcher has started the bus.
QDBusConnection accessibilityBus() {
    static QString address;
    // Just a successful answer is kept, so a call made before the bus is up does not spoil later
    // ones.
    if (address.isEmpty()) {
        const QDBusMessage reply = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        if (reply.type() == QDBusMessage::ReplyMessage)
            address = reply.arguments().value(0).toString();
        // No connection of this name has been opened yet, so the handle reports that it is not
        // connected, which exposeControls() polls for.
        if (address.isEmpty())
            return QDBusConnection("accessibility");
    }
    // Qt returns the existing connection when the name is already in use, so repeated calls do not
    // open more.
    return QDBusConnection::connectToBus(address, "accessibility");
}

// An accessible object is addressed by both parts, because each program has its own service name
// on the bus and a child may live in another program than its parent.
struct Node {
    QString service;
    QString path;
};

QDBusMessage ask(const Node &node, const QString &interface, const QString &method,
                 const QVariantList &arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
    call.setArguments(arguments);
    // A program that does not answer within 2000 ms yields an error message instead of a reply, so
    // one that hangs delays a search but does not stop it.
    return accessibilityBus().call(call, QDBus::Block, 2000);
}

QList<Node> childrenOf(const Node &node) {
    const QDBusMessage reply = ask(node, accessible, "GetChildren");
    QList<Node> children;
    if (reply.type() != QDBusMessage::ReplyMessage)
        return children;
    const auto list = reply.arguments().value(0).value<QDBusArgument>();
    // The reply is an array of structures, each a service name and an object path, which must be
    // opened and closed in step with the reading.
    list.beginArray();
    while (!list.atEnd()) {
        Node child;
        QDBusObjectPath path;
        list.beginStructure();
        list >> child.service >> path;
        list.endStructure();
        child.path = path.path();
        children.append(child);
    }
    list.endArray();
    return children;
}

/// https://gitlab.gnome.org/GNOME/at-spi2-core/-/blob/main/atspi/atspi-constants.h, AtspiStateType
enum class State { active = 1, focused = 12, showing = 25 };

bool hasState(const Node &node, State state) {
    const QDBusMessage reply = ask(node, accessible, "GetState");
    if (reply.type() != QDBusMessage::ReplyMessage)
        return false;
    QList<uint> words;
    reply.arguments().value(0).value<QDBusArgument>() >> words;
    // The states are a bit set spread over 32-bit words. Those used here are below 32 and so lie
    // in the first word: showing, 25, is tested with 1 << 25.
    return !words.isEmpty() && (words[0] & (1U << int(state)));
}

bool isShowing(const Node &node) {
    return hasState(node, State::showing);
}

QString nameOf(const Node &node) {
    const QDBusMessage reply = ask(node, "org.freedesktop.DBus.Properties", "Get", {accessible, QString("Name")});
    return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
}

QString roleOf(const Node &node) {
    return ask(node, accessible, "GetRoleName").arguments().value(0).toString();
}

QRect extentsOf(const Node &node) {
    constexpr uint screenCoordinates = 0;
    const QDBusMessage reply = ask(node, "org.a11y.atspi.Component", "GetExtents", {screenCoordinates});
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    int x = 0, y = 0, width = 0, height = 0;
    const auto box = reply.arguments().value(0).value<QDBusArgument>();
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    return {x, y, width, height};
}

// Depth 0 stands for applications, which are not asked whether they are showing, and depth 1 for
// windows, of which just the active one is entered. The first focused object in depth-first order
// wins.
std::optional<Node> findFocused(const Node &node, int depth) {
    for (const Node &child : childrenOf(node)) {
        // A list of a window in the background still calls its current row focused.
        if ((depth > 0 && !isShowing(child)) || (depth == 1 && !hasState(child, State::active)))
            continue;
        if (hasState(child, State::focused))
            return child;
        if (const auto found = findFocused(child, depth + 1))
            return found;
    }
    return std::nullopt;
}

// Depth-first, a parent before its children, and the first match ends the search. With a label
// "Save" ahead of a button "Save", the label is passed over and the button found.
std::optional<Node> find(const Node &node, const QString &name, int depth) {
    for (const Node &child : childrenOf(node)) {
        // Hidden pages and closed menus hold many controls, none of which the user could reach.
        if (depth > 0 && !isShowing(child))
            continue;
        // A label or heading of the same text only names what the user is after.
        if (nameOf(child) == name && !QStringList{"label", "heading"}.contains(roleOf(child)))
            return child;
        if (const auto found = find(child, name, depth + 1))
            return found;
    }
    return std::nullopt;
}

void collectNames(const Node &node, const QString &role, int depth, QStringList &names) {
    for (const Node &child : childrenOf(node)) {
        if (depth > 0 && !isShowing(child))
            continue;
        // An object of another role is left out, but its children are still visited, so a label
        // inside a panel is found.
        if (role.isEmpty() || roleOf(child) == role)
            names.append(nameOf(child));
        collectNames(child, role, depth + 1, names);
    }
}

} // namespace

void exposeControls() {
    // Runs once in the process. Later calls reuse the outcome, so after a failure they throw
    // without another attempt.
    static const bool started = [] {
        startDetached({{"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}});
        return waitUntil([] { return accessibilityBus().isConnected(); });
    }();
    if (!started)
        throw Error("the accessibility bus did not start");
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

QRect controlOnScreen(const QString &name) {
    const auto control = find({"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"}, name, 0);
    return control ? extentsOf(*control) : QRect();
}

QString focusedControl() {
    const auto control = findFocused({"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"}, 0);
    return control ? nameOf(*control) : QString();
}

bool clickControl(const QString &name, int button, int count) {
    QRect place;
    // Each poll searches anew and stores the result in `place`. A control that is found but has no
    // size yet also keeps the wait going.
    if (!waitUntil([&] { return !(place = controlOnScreen(name)).isEmpty(); }))
        return false;
    // A control at (100, 50) of 80 by 20 pixels is clicked at (139, 59), as QRect counts its last
    // pixel as 179 and 69.
    const QPoint middle = place.center();
    xdotool({"mousemove", QString::number(middle.x()), QString::number(middle.y()), "click", "--repeat",
             QString::number(count), QString::number(button)});
    return true;
}

QStringList namesOnScreen(const QString &role) {
    QStringList names;
    collectNames({"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"}, role, 0, names);
    return names;
}
