#pragma once

#include "core/model/colour.h"
#include "core/model/geometry.h"
#include "core/model/layout.h"

#include <vector>

namespace tavilune {

// The focus mark is the desktop's focus rectangle: every other pixel of the outline of
// focus_mark_rect, from its top-left corner on, in the button text colour.
inline constexpr ColourValue focus_mark_colour = button_text;

std::vector<PixelPoint> focus_mark_dots(const BarLayout& layout, int column);

}  // namespace tavilune
