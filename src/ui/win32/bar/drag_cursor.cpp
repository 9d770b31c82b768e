/*
 * Fits the core's drag art to the icon side for the scale, then scales its hot spot by side over
 * drag_cursor_size, with integer division truncating.
 */
#include "ui/win32/bar/drag_cursor.h"

#include "core/bar/drag_cursor_art.h"
#include "core/model/icon_handle.h"
#include "os/win32/windows_icon_of_image.h"

namespace tavilune {

HCURSOR make_drag_cursor(double scale) {
    const int side = icon_side_for(scale);
    return windows_cursor_of(enlarged(drag_cursor_art(), side), POINT{drag_cursor_hot_spot.x * side / drag_cursor_size,
                                                                      drag_cursor_hot_spot.y * side / drag_cursor_size});
}

}  // namespace tavilune
