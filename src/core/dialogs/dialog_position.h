#pragma once

#include "core/model/geometry.h"

#include <vector>

namespace tavilune {

// Which sides of the window it opens from a dialog takes, in the order tried.
enum class Beside {
    above_or_below,  // the bar's dialogs: above the bar when there is room, else below
    right_or_left,   // a dialog opened from a dialog: to its right, else to its left
};

// Pixels between a dialog and the window it opens beside.
inline constexpr int dialog_gap = 4;

// The free area of the screen that shows the most of `window`; when none shows any of it,
// the one nearest to it. An empty list gives an empty area.
PixelRect screen_area_for(PixelRect window, const std::vector<PixelRect>& areas);

// The top-left corner of a dialog of `size`, its frame included, beside `anchor`, the
// window it opens from: centred on the anchor along that side, on the first side of
// `beside` where it fits whole, else on the side with more room, and always inside
// `area` (its top-left corner inside, when the dialog is larger than the area).
PixelPoint dialog_position(PixelRect anchor, PixelSize size, PixelRect area, Beside beside);

}  // namespace tavilune
