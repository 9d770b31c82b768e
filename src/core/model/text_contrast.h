#pragma once

#include "core/model/colour.h"

namespace tavilune {

inline constexpr ColourValue white = 0xFFFFFF;

// Black or white, whichever contrasts more with `background`, by the relative luminance of
// sRGB colours (the WCAG contrast ratio).
ColourValue readable_text_colour(Rgb background);

}  // namespace tavilune
