/*
 * Answers questions about pointer, keyboard and windows, and asks the window manager for changes,
 * over the xcb connection that Qt already holds. The functions get that connection from
 * connection(); when it is null they fall back on Qt, give a fixed answer or do nothing. A
 * question is a request followed by a wait for its reply, which costs a round trip, and owned()
 * frees the reply. Requests without a reply stay in xcb's buffer until a flush.
 */
#include "platform/display/DisplayServer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

// xcb allocates replies with malloc and leaves them to the caller. A null reply is fine here,
// since unique_ptr calls the deleter only for a pointer that is set.
template <typename T>
auto owned(T *reply) {
    return std::unique_ptr<T, decltype(&std::free)>(reply, std::free);
}

/// Qt's own connection; null on any other platform.
xcb_connection_t *connection() {
    // The cast gives null before the application object exists, and also for a plain
    // QCoreApplication.
    const auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    const auto *x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t *x) {
    return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
}

// The false lets the server create a name it does not know yet, so XCB_ATOM_NONE comes back only
// when the request itself fails. Costs a round trip, hence the statics in some callers.
xcb_atom_t atom(xcb_connection_t *x, std::string_view name) {
    const auto reply = owned(xcb_intern_atom_reply(x, xcb_intern_atom(x, false, name.size(), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

/// A property that holds one number; 0 when it or its window is missing.
uint32_t numberProperty(xcb_connection_t *x, xcb_window_t window, std::string_view name) {
    if (window == XCB_WINDOW_NONE)
        return 0;
    xcb_generic_error_t *error = nullptr;
    // The length 1 counts units of four bytes, so one number is fetched at most. A missing
    // property comes back with format 0 and text with format 8; the test below turns both into 0.
    // The window may also have closed in the meantime, which ends in an error and a null reply.
    const auto property =
        owned(xcb_get_property_reply(x, xcb_get_property(x, false, window, atom(x, name), XCB_ATOM_ANY, 0, 1), &error));
    std::free(error);
    if (!property || property->format != 32 || property->value_len != 1)
        return 0;
    return *static_cast<const uint32_t *>(xcb_get_property_value(property.get()));
}

/// As Qt scales each screen: from its top left corner, which is the same in both kinds of pixels. This spares the
/// second round trip that asking Qt for the pointer would take.
QPoint logicalPoint(QPoint native) {
    // A screen at (1920, 0) with 1280x720 logical pixels and a ratio of 1.5 covers 1920x1080
    // native ones. The native point (2220, 300) lies 300 right of and 300 below its corner, so it
    // becomes (1920 + 200, 200) = (2120, 200).
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        if (QRect(logical.topLeft(), logical.size() * ratio).contains(native))
            return logical.topLeft() + (native - logical.topLeft()) / ratio;
    }
    // A point on none of the screens is passed on unscaled.
    return native;
}

} // namespace

const char *DisplayServer::preferredPlatform() {
    // Qt takes the first of these that works, and ends the program when none does.
    const bool hasWayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // Unset and empty count alike. Both lists end in "offscreen", which needs no display, and
    // isAvailable() recognises that case by its name.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return hasWayland ? "wayland;offscreen" : "offscreen";
    return hasWayland ? "xcb;wayland;offscreen" : "xcb;offscreen";
}

bool DisplayServer::isAvailable() {
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) &&
           QGuiApplication::platformName() != "offscreen";
}

InputState DisplayServer::inputState() {
    return InputQuery().answer();
}

DisplayServer::InputQuery::InputQuery() {
    if (xcb_connection_t *x = connection()) {
        // Only the sequence number is kept, and answer() rebuilds xcb's cookie from it. It stays 0
        // without a connection, which answer() reads as nothing asked.
        m_sequence = xcb_query_pointer(x, rootWindow(x)).sequence;
        // Without the flush the request could sit in the buffer until answer() waits, and nothing
        // would overlap.
        xcb_flush(x);
    }
}

// Call it once for each query, since xcb hands out a reply a single time.
InputState DisplayServer::InputQuery::answer() const {
    xcb_connection_t *x = connection();
    if (!x || !m_sequence)
        return {};
    const auto reply = owned(xcb_query_pointer_reply(x, {m_sequence}, nullptr));
    // A failed reply counts as no keys and no buttons, and the pointer then comes from Qt.
    const int mask = reply ? reply->mask : 0;
    // The button bits start at 256, so the division moves them down to bit 0. With Shift (1), the
    // first button (256) and the third (1024) the mask is 1281; 1281 / 256 = 5, which is 0b101.
    return {.shift = bool(mask & XCB_KEY_BUT_MASK_SHIFT),
            .control = bool(mask & XCB_KEY_BUT_MASK_CONTROL),
            .alt = bool(mask & XCB_KEY_BUT_MASK_MOD_1),
            .super = bool(mask & XCB_KEY_BUT_MASK_MOD_4),
            .buttons = mask / XCB_KEY_BUT_MASK_BUTTON_1 & 0b11111,
            .pointer = reply ? std::optional(logicalPoint({reply->root_x, reply->root_y})) : QCursor::pos()};
}

std::optional<qint64> DisplayServer::activeWindowProcess() {
    xcb_connection_t *x = connection();
    if (!x)
        return std::nullopt;
    // The inner call reads the active window from the root window, the outer one that window's
    // process. If no window is active the inner result is 0, which is XCB_WINDOW_NONE, and the
    // outer call returns 0 without asking the server.
    const uint32_t process = numberProperty(x, numberProperty(x, rootWindow(x), "_NET_ACTIVE_WINDOW"), "_NET_WM_PID");
    return process ? std::optional<qint64>(process) : std::nullopt;
}

// https://specifications.freedesktop.org/wm-spec/latest/, "Compositing Managers"
bool DisplayServer::hasCompositor() {
    xcb_connection_t *x = connection();
    if (!x)
        return true;
    // An atom keeps its number as long as the server runs, so it is looked up once. A compositing
    // manager announces itself by owning this selection; the 0 in its name is the screen number.
    static const xcb_atom_t selection = atom(x, "_NET_WM_CM_S0");
    const auto reply = owned(xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), nullptr));
    return reply && reply->owner != XCB_NONE;
}

bool DisplayServer::hasKeyboard(const QWindow &window) {
    xcb_connection_t *x = connection();
    if (!x)
        return window.isActive();
    const auto reply = owned(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    // Only the focus on the window itself counts, not on a child window inside it.
    return reply && reply->focus == window.winId();
}

void DisplayServer::activateIgnoringOtherApps(QWindow &window) {
    window.raise();
    xcb_connection_t *x = connection();
    if (!x)
        return window.requestActivate();
    // Qt asks as an application, which window managers refuse as focus stealing. A pager speaks for the user.
    constexpr uint32_t sourcePager = 2;
    static const xcb_atom_t activeWindow = atom(x, "_NET_ACTIVE_WINDOW");
    // The message names the window to activate but is sent to the root window below, with the two
    // substructure masks, because that is where a window manager listens for such requests.
    const xcb_client_message_event_t message{.response_type = XCB_CLIENT_MESSAGE,
                                             .format = 32,
                                             .window = xcb_window_t(window.winId()),
                                             .type = activeWindow,
                                             .data = {.data32 = {sourcePager, XCB_CURRENT_TIME}}};
    xcb_send_event(x, false, rootWindow(x), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(x);
}

void DisplayServer::pinToDesktop(QWindow &window) {
    xcb_connection_t *x = connection();
    if (!x)
        return;
    // The value that window managers read as all desktops rather than the number of one.
    constexpr uint32_t allWorkspaces = 0xFFFFFFFF;
    // winId() creates the native window if there is none yet, so the property is in place before
    // the window manager first sees the window.
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, window.winId(), atom(x, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1,
                        &allWorkspaces);
    // Its flush also sends the request above.
    keepOutOfTaskbar(window);
}

void DisplayServer::keepOutOfTaskbar(QWindow &window) {
    xcb_connection_t *x = connection();
    if (!x)
        return;
    // Qt adds its own states to these when it shows the window.
    const xcb_atom_t states[] = {atom(x, "_NET_WM_STATE_SKIP_TASKBAR"), atom(x, "_NET_WM_STATE_SKIP_PAGER")};
    // Appending keeps states that the window already has. The 2 is the number of atoms in the
    // array.
    xcb_change_property(x, XCB_PROP_MODE_APPEND, window.winId(), atom(x, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2,
                        states);
    xcb_flush(x);
}

// https://specifications.freedesktop.org/startup-notification-spec/latest/
void DisplayServer::endStartupFeedback(const QString &startupID) {
    xcb_connection_t *x = connection();
    if (!x || startupID.isEmpty() || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    static const xcb_atom_t begin = atom(x, "_NET_STARTUP_INFO_BEGIN");
    static const xcb_atom_t more = atom(x, "_NET_STARTUP_INFO");
    // Backslashes come first. In the other order the backslash put before a quotation mark would
    // itself be doubled, and the mark would end the ID early.
    const QByteArray quoted = startupID.toUtf8().replace('\\', "\\\\").replace('"', "\\\"");
    // The receiver knows the end of the text by the zero byte, so it has to be sent too.
    const QByteArray text = "remove: ID=\"" + quoted + '"' + '\0';
    constexpr qsizetype pieceSize = sizeof(xcb_client_message_data_t);
    // A client message carries 20 bytes. An ID of 30 plain characters makes a text of 44 bytes,
    // sent as 20, 20 and 4. Only the first piece has the type that begins a message; the rest of
    // the last piece stays zero.
    for (qsizetype offset = 0; offset < text.size(); offset += pieceSize) {
        xcb_client_message_event_t piece{
            .response_type = XCB_CLIENT_MESSAGE, .format = 8, .window = rootWindow(x), .type = offset ? more : begin};
        std::ranges::copy(text.mid(offset, pieceSize), piece.data.data8);
        xcb_send_event(x, false, rootWindow(x), XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char *>(&piece));
    }
    xcb_flush(x);
}
