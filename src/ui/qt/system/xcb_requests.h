#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace tavilune {

// The few X11 requests the program makes beside Qt, on Qt's own connection.

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
// A reply or an error, which xcb allocates with malloc.
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

// Qt's connection to the X server; nothing off X11.
xcb_connection_t* x11_connection();

xcb_atom_t atom(xcb_connection_t* connection, const char* name);
xcb_window_t root_of(xcb_connection_t* connection, xcb_window_t window);
// The root's child that holds `window`: the frame a window manager reparented it into, or the
// window itself; none when the window is gone.
xcb_window_t top_level_of(xcb_connection_t* connection, xcb_window_t window);
// The root window of the display's default screen.
xcb_window_t default_root(xcb_connection_t* connection);

std::vector<xcb_atom_t> atom_list_property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property);
// A property that holds one window, such as the root's _NET_ACTIVE_WINDOW; nothing when it is
// not set.
std::vector<xcb_window_t> window_property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property);

// Whether a window manager runs that activates windows when asked (_NET_ACTIVE_WINDOW).
bool window_manager_activates(xcb_connection_t* connection);

// Asks the window manager to activate `window` the way a pager does, so that focus-stealing
// prevention does not hold back what the user asked for.
void send_activation_request(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window);

}  // namespace tavilune
