/*
 * Keeps the last window of another program that held the keyboard focus, so it can be handed back
 * once the bar lets go. The constructor only sends two requests, for the active-window atom and
 * for the current focus. take_answers collects their replies the first time any later method runs.
 * After that, the native event filter follows changes to the root's active-window property,
 * before_taking_focus looks once more, and give_back returns the focus. remember is the only
 * writer of previous_, and it skips the null window and the program's own windows.
 */
#include "ui/qt/system/x11_focus_return.h"

#include "ui/qt/system/xcb_requests.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <string_view>

namespace tavilune {

namespace {

// Only windows that already have a platform window are compared, since winId() on the others would
// create one.
bool is_own_window(xcb_window_t window) {
    const QWindowList windows = QGuiApplication::allWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [window](const QWindow* own) { return own->handle() != nullptr && own->winId() == window; });
}

// The window manager's active window, when there is a window manager that keeps one.
std::optional<xcb_window_t> active_window(xcb_connection_t* connection, xcb_atom_t active_window_atom) {
    // A synchronous read on each call; an unset property or a failed request gives an empty list
    // and so no window.
    const std::vector<xcb_window_t> active = window_property(connection, default_root(connection), active_window_atom);
    if (active.empty()) return std::nullopt;
    return active.front();
}

}  // namespace

FocusReturn::FocusReturn() {
    xcb_connection_t* connection = x11_connection();
    // Off X11 nothing is asked and no filter is installed, so no later method finds anything
    // pending.
    if (connection == nullptr) return;
    constexpr std::string_view name = "_NET_ACTIVE_WINDOW";
    atom_asked_ = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    // The window that has the focus as the program starts; under a window manager, the active
    // window's own.
    focus_asked_ = xcb_get_input_focus(connection);
    // Qt watches the root window's properties already; their changes pass through here too.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

// Each cookie is answered at most once: once its reply is read or found missing it is reset, so
// later calls never wait on it again.
void FocusReturn::take_answers() {
    xcb_connection_t* connection = x11_connection();
    if (atom_asked_) {
        const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, *atom_asked_, nullptr));
        if (reply) active_window_atom_ = reply->atom;
        atom_asked_.reset();
    }
    if (focus_asked_) {
        const XcbReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(connection, *focus_asked_, nullptr));
        // PointerRoot names no window to return to, so only a real focus window reaches remember.
        if (focus && focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT) remember(focus->focus);
        focus_asked_.reset();
    }
}

FocusReturn::~FocusReturn() {
    if (xcb_connection_t* connection = x11_connection()) {
        // Replies never collected are discarded, so xcb frees them when they arrive.
        if (atom_asked_) xcb_discard_reply(connection, atom_asked_->sequence);
        if (focus_asked_) xcb_discard_reply(connection, focus_asked_->sequence);
    }
    // The object may outlive the application, which then has no filter list to remove it from.
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void FocusReturn::remember(std::uint32_t window) {
    if (window == XCB_WINDOW_NONE || is_own_window(window)) return;
    previous_ = window;
}

void FocusReturn::before_taking_focus() {
    xcb_connection_t* connection = x11_connection();
    if (connection == nullptr) return;
    take_answers();
    // The active window is preferred; when the property is absent, as on a bare display, the
    // current focus is asked for and waited on.
    if (const std::optional<xcb_window_t> active = active_window(connection, active_window_atom_)) {
        remember(*active);
        return;
    }
    // A bare display: the focus itself, which may be "the window under the pointer".
    const XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    // Here PointerRoot is kept as it is, so give_back can restore the same pointer-following
    // focus.
    if (focus) remember(focus->focus);
}

void FocusReturn::give_back() {
    xcb_connection_t* connection = x11_connection();
    if (connection == nullptr) return;
    take_answers();
    // Under a window manager the focus is only requested, and a remembered PointerRoot is not
    // passed on, since there is no window to activate.
    if (window_manager_activates(connection)) {
        if (previous_ && *previous_ != XCB_INPUT_FOCUS_POINTER_ROOT)
            send_activation_request(connection, default_root(connection), *previous_);
        return;
    }
    // With nothing remembered, the focus follows the pointer.
    const xcb_window_t target = previous_.value_or(XCB_INPUT_FOCUS_POINTER_ROOT);
    // xcb_request_check waits for the server, so a refusal is known before the fallback is chosen.
    const XcbReply<xcb_generic_error_t> refused(xcb_request_check(
        connection, xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_POINTER_ROOT, target, XCB_CURRENT_TIME)));
    // The window has gone or cannot take the focus: the keys go where the pointer is.
    if (refused)
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
    // Sends the pending requests now instead of with Qt's next flush.
    xcb_flush(connection);
}

bool FocusReturn::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Events sent by another client carry the high bit, 0x9C for a property change instead of
    // 0x1C, so it is masked off before comparing.
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return false;
    take_answers();
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    xcb_connection_t* connection = x11_connection();
    // Only the root's active-window property matters; every other change passes untouched.
    if (change->atom != active_window_atom_ || change->window != default_root(connection)) return false;
    if (const std::optional<xcb_window_t> active = active_window(connection, active_window_atom_))
        remember(*active);
    // The event is never consumed, so Qt still handles every property change.
    return false;
}

}  // namespace tavilune
