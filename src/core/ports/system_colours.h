#pragma once

#include "core/model/colour.h"

namespace tavilune {

// The desktop's own colours, by the index a system colour value names: 15 the button face,
// 16 the button shadow, 20 the 3D highlight, 21 the 3D dark shadow, 22 the 3D light, 24 the
// tooltip background, ... Read at the moment of the call: the user may change them.
class SystemColours {
public:
    virtual ~SystemColours() = default;
    // Black for an index the desktop has no colour for.
    virtual Rgb system_colour(int index) const = 0;
};

// The colour a colour value stands for on this desktop now.
inline Rgb colour_on_desktop(ColourValue colour, const SystemColours& system) {
    return is_system_colour(colour) ? system.system_colour(system_colour_index(colour)) : rgb_of(colour);
}

}  // namespace tavilune
