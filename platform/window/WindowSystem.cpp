/*
 * Asks the X server what Qt does not tell, through xcb on the connection that Qt already holds.
 * Both public functions first check for that connection and settle for an answer or a call of Qt's
 * own without it. The helpers do not check, so call them only after that test. Atoms are looked up
 * once and kept in local statics, while the compositor's presence is asked anew on each call.
 */
#include "platform/window/WindowSystem.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

// xcb allocates replies with malloc and leaves them to the caller, so they need free, not delete.
template <typename T>
using Reply = std::unique_ptr<T, decltype([](T *reply) { std::free(reply); })>;

/// Null on any other window system.
xcb_connection_t *connection() {
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(const QByteArray &name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection(), xcb_intern_atom(connection(), false, name.size(), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

int screenNumber() {
    char *host = nullptr;
    int display = 0, screen = 0;
    // A null name makes xcb read DISPLAY: ":0.1" gives screen 1, ":0" gives screen 0.
    xcb_parse_display(nullptr, &host, &display, &screen);
    std::free(host);
    return screen;
}

xcb_window_t rootWindow() {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection()));
    // Stops at the last screen even if the number is higher, because past the end there is no
    // screen data to read.
    for (int skipped = screenNumber(); skipped > 0 && screens.rem > 1; --skipped)
        xcb_screen_next(&screens);
    return screens.data->root;
}

} // namespace

// https://specifications.freedesktop.org/wm-spec/latest/, "Compositing Managers"
bool WindowSystem::hasCompositor() {
    if (!connection())
        return true;
    // Each screen has a selection of its own, such as "_NET_WM_CM_S0" for screen 0. A running
    // compositor owns it, so no owner means no compositor.
    static const xcb_atom_t selection = atom("_NET_WM_CM_S" + QByteArray::number(screenNumber()));
    const Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection(), xcb_get_selection_owner(connection(), selection), nullptr));
    return reply && reply->owner != XCB_NONE;
}

void WindowSystem::activateIgnoringOtherApps(QWindow &window) {
    window.raise();
    if (!connection())
        return window.requestActivate();
    // Qt asks as an application, which window managers refuse as focus stealing. A pager speaks for the user.
    constexpr uint32_t sourcePager = 2;
    static const xcb_atom_t activeWindow = atom("_NET_ACTIVE_WINDOW");
    const xcb_client_message_event_t message{.response_type = XCB_CLIENT_MESSAGE,
                                             .format = 32,
                                             .window = xcb_window_t(window.winId()),
                                             .type = activeWindow,
                                             .data = {.data32 = {sourcePager, XCB_CURRENT_TIME}}};
    // The event goes to the root window, where these masks bring it to the window manager. The
    // window to activate is named inside the message.
    xcb_send_event(connection(), false, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    // xcb only queues the request, so without a flush it could wait until something else is sent.
    xcb_flush(connection());
}
