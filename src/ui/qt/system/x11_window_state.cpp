#include "ui/qt/system/x11_window_state.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace tavilune {
namespace {

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

xcb_connection_t* x11_connection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<xcb_atom_t> atom_list_property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) return {};
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return {atoms, atoms + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t)};
}

xcb_window_t root_of(xcb_connection_t* connection, xcb_window_t window) {
    const XcbReply<xcb_query_tree_reply_t> reply(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace

void set_skip_taskbar_and_pager(QWidget& window) {
    xcb_connection_t* connection = x11_connection();
    if (connection == nullptr) return;
    const auto native_window = static_cast<xcb_window_t>(window.winId());
    // Asked for together: one wait for the server instead of three, on the way to the first paint.
    constexpr std::array<std::string_view, 3> names{"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
                                                    "_NET_WM_STATE_SKIP_PAGER"};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(names[i].size()), names[i].data());
    std::array<xcb_atom_t, names.size()> atoms{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    const xcb_atom_t net_wm_state = atoms[0];
    // Qt merges its own states into whatever the property holds when it maps the window.
    std::vector<xcb_atom_t> states = atom_list_property(connection, native_window, net_wm_state);
    for (const xcb_atom_t state : {atoms[1], atoms[2]})
        if (std::find(states.begin(), states.end(), state) == states.end()) states.push_back(state);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, native_window, net_wm_state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

PixelPoint window_origin_on_screen(const QWidget& window) {
    xcb_connection_t* connection = x11_connection();
    const auto native_window = static_cast<xcb_window_t>(window.internalWinId());
    const xcb_window_t root = connection != nullptr && native_window != 0 ? root_of(connection, native_window)
                                                                         : xcb_window_t{XCB_WINDOW_NONE};
    if (root != XCB_WINDOW_NONE) {
        const XcbReply<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, native_window, root, 0, 0), nullptr));
        // The window system counts device pixels; the program places the window in Qt's.
        const double ratio = window.devicePixelRatioF();
        if (reply) return {static_cast<int>(reply->dst_x / ratio), static_cast<int>(reply->dst_y / ratio)};
    }
    return {window.x(), window.y()};
}

Qt::MouseButtons mouse_buttons_held_now() {
    xcb_connection_t* connection = x11_connection();
    const xcb_screen_t* screen = connection != nullptr ? xcb_setup_roots_iterator(xcb_get_setup(connection)).data : nullptr;
    if (screen == nullptr) return QGuiApplication::mouseButtons();
    const XcbReply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr));
    if (!reply) return QGuiApplication::mouseButtons();
    Qt::MouseButtons held = Qt::NoButton;
    if (reply->mask & XCB_BUTTON_MASK_1) held |= Qt::LeftButton;
    if (reply->mask & XCB_BUTTON_MASK_2) held |= Qt::MiddleButton;
    if (reply->mask & XCB_BUTTON_MASK_3) held |= Qt::RightButton;
    return held;
}

void request_activation(QWidget& window) {
    xcb_connection_t* connection = x11_connection();
    if (connection == nullptr || !window.testAttribute(Qt::WA_WState_Created)) return;
    const auto native_window = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = root_of(connection, native_window);
    if (root == XCB_WINDOW_NONE) return;
    constexpr std::uint32_t source_pager = 2;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = native_window;
    message.type = atom(connection, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = source_pager;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

}  // namespace tavilune
