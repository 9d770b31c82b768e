#pragma once

#include "model/geometry.h"
#include "model/layout.h"

#include <optional>

namespace tavilune {

// A position with a fraction of a pixel goes to the nearest pixel, halves upwards.
int whole_pixel(float pixels);

// The window's outer top-left corner in pixels, or nothing when the window system would
// refuse the position: not a number, or beyond X11's 16-bit coordinates.
std::optional<PixelPoint> window_pixel_position(BarPosition position);

// The bar after a drag step: moved by the pointer's offset from the handle's corner.
BarPosition dragged(BarPosition position, float offset_x_pixels, float offset_y_pixels);

}  // namespace tavilune
