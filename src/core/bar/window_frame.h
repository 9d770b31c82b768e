#pragma once

#include "core/model/colour.h"
#include "core/model/geometry.h"

#include <array>

namespace tavilune {

// The classic raised frame of a fixed dialog window, bar_frame_width pixels wide: rings of
// one pixel, outermost first, each with its top and left edges in one system colour and its
// bottom and right edges in another. The bar and the frameless bar-settings dialog paint it
// themselves.
struct FrameRing {
    ColourValue top_left;
    ColourValue bottom_right;
};

inline constexpr std::array<FrameRing, bar_frame_width> window_frame_rings{
    {{light_3d, dark_shadow_3d}, {highlight_3d, button_shadow}, {button_face, button_face}}};

}  // namespace tavilune
