/*
 * Asks the X server directly for window state, geometry and pointer buttons that Qt's own view may
 * lack, and falls back to Qt's values when there is no X connection, no native window or no reply.
 * Every request goes on Qt's connection. The queries wait for their replies, while the property
 * change, the focus request and the activation message are flushed without waiting. Positions and
 * sizes read in device pixels are divided by the widget's device pixel ratio, so callers get Qt's
 * units.
 */
#include "ui/qt/system/x11_window_state.h"

#include "ui/qt/system/xcb_requests.h"

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tavilune {

void set_skip_taskbar_and_pager(QWidget& window) {
    xcb_connection_t* connection = x11_connection();
    if (connection == nullptr) return;
    // winId() creates the native window if it does not exist yet, so the property can be set
    // before the first show.
    const auto native_window = static_cast<xcb_window_t>(window.winId());
    // Asked for together: one wait for the server instead of three, on the way to the first paint.
    constexpr std::array<std::string_view, 3> names{"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
                                                    "_NET_WM_STATE_SKIP_PAGER"};
    // All three requests are sent before any reply is read, and each reply is then matched to its
    // own cookie.
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(names[i].size()), names[i].data());
    std::array<xcb_atom_t, names.size()> atoms{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        // A failed lookup leaves XCB_ATOM_NONE in its place.
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    const xcb_atom_t net_wm_state = atoms[0];
    // Qt merges its own states into whatever the property holds when it maps the window.
    std::vector<xcb_atom_t> states = atom_list_property(connection, native_window, net_wm_state);
    // States already present are not added again, so a second call leaves one copy of each.
    for (const xcb_atom_t state : {atoms[1], atoms[2]})
        if (std::find(states.begin(), states.end(), state) == states.end()) states.push_back(state);
    // Replaces the whole property with the old list plus the two new states, each a 32-bit atom.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, native_window, net_wm_state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

PixelPoint window_origin_on_screen(const QWidget& window) {
    xcb_connection_t* connection = x11_connection();
    // internalWinId() creates nothing; 0 means there is no native window yet, and Qt's geometry is
    // used instead.
    const auto native_window = static_cast<xcb_window_t>(window.internalWinId());
    const xcb_window_t root = connection != nullptr && native_window != 0 ? root_of(connection, native_window)
                                                                         : xcb_window_t{XCB_WINDOW_NONE};
    if (root != XCB_WINDOW_NONE) {
        // Translating the window's (0, 0) into root coordinates counts every parent, including any
        // frame a window manager put around it.
        const XcbReply<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, native_window, root, 0, 0), nullptr));
        // The window system counts device pixels; the program places the window in Qt's.
        const double ratio = window.devicePixelRatioF();
        // The division truncates toward zero: a dst_x of 301 at a ratio of 1.5 gives 200.
        if (reply) return {static_cast<int>(reply->dst_x / ratio), static_cast<int>(reply->dst_y / ratio)};
    }
    // Reached off X11, before the native window exists, or when a request fails.
    const QPoint origin = window.geometry().topLeft();
    return {origin.x(), origin.y()};
}

PixelRect frame_on_screen(const QWidget& window) {
    xcb_connection_t* connection = x11_connection();
    const auto native_window = static_cast<xcb_window_t>(window.internalWinId());
    // The walk up the tree finds the frame when a window manager reparented the window, and
    // otherwise the window itself.
    const xcb_window_t top_level = connection != nullptr && native_window != 0
                                       ? top_level_of(connection, native_window)
                                       : xcb_window_t{XCB_WINDOW_NONE};
    if (top_level != XCB_WINDOW_NONE) {
        const XcbReply<xcb_get_geometry_reply_t> reply(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, top_level), nullptr));
        const double ratio = window.devicePixelRatioF();
        // A child of the root has its place on the screen; its border lies around its size.
        if (reply) {
            // The border sits on both sides: a window 400 pixels wide with a border of 2 is 404
            // device pixels wide, or 202 at a ratio of 2.
            const int border = 2 * reply->border_width;
            return {static_cast<int>(reply->x / ratio), static_cast<int>(reply->y / ratio),
                    static_cast<int>((reply->width + border) / ratio), static_cast<int>((reply->height + border) / ratio)};
        }
    }
    const QRect frame = window.frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

Qt::MouseButtons mouse_buttons_held_now() {
    xcb_connection_t* connection = x11_connection();
    // The first screen's root serves for the pointer query, whose mask holds the button state
    // whatever window the pointer is over.
    const xcb_screen_t* screen = connection != nullptr ? xcb_setup_roots_iterator(xcb_get_setup(connection)).data : nullptr;
    if (screen == nullptr) return QGuiApplication::mouseButtons();
    const XcbReply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr));
    if (!reply) return QGuiApplication::mouseButtons();
    // Only the first three buttons are mapped; mask bits for any others are ignored.
    Qt::MouseButtons held = Qt::NoButton;
    if (reply->mask & XCB_BUTTON_MASK_1) held |= Qt::LeftButton;
    if (reply->mask & XCB_BUTTON_MASK_2) held |= Qt::MiddleButton;
    if (reply->mask & XCB_BUTTON_MASK_3) held |= Qt::RightButton;
    return held;
}

void request_activation(QWidget& window) {
    xcb_connection_t* connection = x11_connection();
    // The created-state check keeps winId() below from making a native window for a widget that
    // has none yet.
    if (connection == nullptr || !window.testAttribute(Qt::WA_WState_Created)) return;
    const auto native_window = static_cast<xcb_window_t>(window.winId());
    if (!window_manager_activates(connection)) {
        // Qt asks with the time of the last event it saw, which the server refuses once
        // another program has set the focus since; the user's request is now.
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, native_window, XCB_CURRENT_TIME);
        xcb_flush(connection);
        return;
    }
    // The message goes to the root of the window's own screen; when that query fails, nothing is
    // sent.
    const xcb_window_t root = root_of(connection, native_window);
    if (root != XCB_WINDOW_NONE) send_activation_request(connection, root, native_window);
}

}  // namespace tavilune
