/*
 * Thin helpers that each send requests on Qt's connection and wait for the replies, which XcbReply
 * frees. A failure never throws. Each helper turns it into XCB_ATOM_NONE, XCB_WINDOW_NONE or an
 * empty list, which the callers test for. Every helper except x11_connection expects a non-null
 * connection.
 */
#include "ui/qt/system/xcb_requests.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cstring>

namespace tavilune {

xcb_connection_t* x11_connection() {
    // Null before the application exists or on any platform other than X11.
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// only_if_exists is 0, so an atom the server does not know yet is created.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t root_of(xcb_connection_t* connection, xcb_window_t window) {
    const XcbReply<xcb_query_tree_reply_t> reply(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_window_t top_level_of(xcb_connection_t* connection, xcb_window_t window) {
    // Each step is a round trip; the loop ends at the window whose parent is the root, or with
    // none when a window in the chain is gone.
    for (;;) {
        const XcbReply<xcb_query_tree_reply_t> reply(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!reply) return XCB_WINDOW_NONE;
        if (reply->parent == reply->root || reply->parent == XCB_WINDOW_NONE) return window;
        window = reply->parent;
    }
}

xcb_window_t default_root(xcb_connection_t* connection) {
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Only the first screen is used; a setup that lists no screens gives XCB_WINDOW_NONE.
    return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

namespace {

template <typename T>
std::vector<T> list_property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
    // A property of another type or format counts as absent.
    if (!reply || reply->type != type || reply->format != 32) return {};
    const auto* values = static_cast<const T*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: three atoms give 12 bytes and so three entries.
    return {values, values + xcb_get_property_value_length(reply.get()) / sizeof(T)};
}

}  // namespace

std::vector<xcb_atom_t> atom_list_property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    return list_property<xcb_atom_t>(connection, window, property, XCB_ATOM_ATOM);
}

std::vector<xcb_window_t> window_property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    return list_property<xcb_window_t>(connection, window, property, XCB_ATOM_WINDOW);
}

bool window_manager_activates(xcb_connection_t* connection) {
    // Each call interns two atoms and reads the root's _NET_SUPPORTED, three round trips in all.
    const std::vector<xcb_atom_t> supported =
        atom_list_property(connection, default_root(connection), atom(connection, "_NET_SUPPORTED"));
    return std::find(supported.begin(), supported.end(), atom(connection, "_NET_ACTIVE_WINDOW")) != supported.end();
}

void send_activation_request(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window) {
    constexpr std::uint32_t source_pager = 2;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(connection, "_NET_ACTIVE_WINDOW");
    // Source indication 2 marks the request as from a pager; the timestamp is the current time,
    // and the remaining data fields stay zero.
    message.data.data32[0] = source_pager;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Sent to the root with the substructure masks, so a window manager that selects redirection
    // there receives it; propagate is 0.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

}  // namespace tavilune
