#pragma once

#include "core/model/geometry.h"

#include <Qt>

#include <vector>

class QWidget;

namespace tavilune {

// Keeps a top-level window out of taskbars and pagers (_NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER, which Qt does not set). Call before the window is first shown:
// the window manager reads the property when the window is mapped. Does nothing off X11.
void set_skip_taskbar_and_pager(QWidget& window);

// Where the window's own top-left pixel is on the screen, as the window system has it:
// moved by the program, by the window manager or by a placement rule. Under a window
// manager that reparents it, QWidget::pos() of a frameless tool window can read (0, 0).
PixelPoint window_origin_on_screen(const QWidget& window);

// The window's outer rectangle on the screen, as the window system has it: the frame a window
// manager put around it, or the window alone where none has, bare or not yet. Off X11, as Qt
// has it.
PixelRect frame_on_screen(const QWidget& window);

// The mouse buttons held at this moment, as the window system has them; off X11, as Qt
// last saw them.
Qt::MouseButtons mouse_buttons_held_now();

// Asks the window manager to activate a shown window the way a pager does, so that
// focus-stealing prevention does not hold back a request the user made by starting the
// program again; without a window manager, gives the window the focus. Does nothing off X11
// or before the window exists.
void request_activation(QWidget& window);

}  // namespace tavilune
