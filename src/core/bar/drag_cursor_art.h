#pragma once

#include "core/model/geometry.h"
#include "core/model/icon_handle.h"

namespace tavilune {

// The drag handle's pointer: a red four-headed arrow with a one-pixel white outline in the
// top-left 20 x 20 pixels of a 32 x 32 image, transparent elsewhere; its two arms, 2 pixels
// wide, cross at the hot spot.
inline constexpr int drag_cursor_size = 32;
inline constexpr PixelPoint drag_cursor_hot_spot{10, 10};

IconImage drag_cursor_art();

}  // namespace tavilune
