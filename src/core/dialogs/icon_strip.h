#pragma once

#include "core/model/colour.h"
#include "core/model/geometry.h"

#include <algorithm>

namespace tavilune {

// The icon picker's strip of eight cells, in pixels from the strip's top-left corner.
inline constexpr int strip_cell_count = 8;
inline constexpr int strip_cell_pitch = 40;

// The strip's light grey; a cell's frame in it is invisible, the selected cell's is red.
inline constexpr ColourValue strip_background = 0xC0C0C0;
inline constexpr ColourValue strip_unselected_frame = strip_background;
inline constexpr ColourValue strip_selected_frame = red;

// Both corners belong to the frame's outline.
struct StripBox {
    PixelPoint top_left;
    PixelPoint bottom_right;
};

constexpr PixelPoint strip_icon_origin(int cell) { return {4 + strip_cell_pitch * cell, 4}; }

constexpr StripBox strip_cell_frame(int cell) {
    return {{2 + strip_cell_pitch * cell, 2}, {37 + strip_cell_pitch * cell, 37}};
}

// The cell under a press at `x`; the strip's last few pixels past the eighth cell count
// as the eighth cell.
constexpr int strip_column(int x) { return std::clamp(x / strip_cell_pitch, 0, strip_cell_count - 1); }

}  // namespace tavilune
