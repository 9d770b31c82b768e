#pragma once

#include "core/bar/bar_effects.h"
#include "core/model/colour.h"

#include <string_view>

namespace tavilune {

// How the hint label looks: red on the button face, black on the tooltip colour while the
// pointer presses it, in a one-pixel frame of the window frame colour.
struct LabelColours {
    ColourValue text;
    ColourValue background;
    ColourValue frame;
};
LabelColours label_colours(LabelLook look);

// What the label measures of a caption: more characters than any bar is wide, so that a name
// of any length is quick to elide while the slot keeps it whole.
std::string_view caption_to_measure(std::string_view caption);

}  // namespace tavilune
