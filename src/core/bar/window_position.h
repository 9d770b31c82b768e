#pragma once

#include "core/model/geometry.h"
#include "core/model/layout.h"

#include <optional>
#include <vector>

namespace tavilune {

// A position with a fraction of a pixel goes to the nearest pixel, halves upwards.
int whole_pixel(float pixels);

// Twips are a length: 15 to a pixel at 96 dpi, fewer to a device pixel of a finer screen.
// Below, `scale` is the screen's device pixels to a 96-dpi pixel (device_scale.h), and the
// pixels are the screen's own.

// The window's outer top-left corner in pixels, or nothing when the window system would
// refuse the position: not a number, or beyond 16-bit coordinates (X11's, and GDI's).
std::optional<PixelPoint> window_pixel_position(BarPosition position, double scale = 1);

// The bar's position, in twips, for its outer top-left corner at a screen pixel.
BarPosition bar_position_at(float left_pixels, float top_pixels, double scale = 1);

// Where a bar of `window_size` read from the settings goes: its own position while any
// pixel of it lies on one of the screens' areas, so that it can be seen and dragged (a
// monitor unplugged, a hand-edited file), else the default position. A position the window
// system refuses stays as it is, for start-up to refuse.
BarPosition reachable_position(BarPosition position, PixelSize window_size, const std::vector<PixelRect>& screen_areas,
                               double scale = 1);

}  // namespace tavilune
