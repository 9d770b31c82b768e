#pragma once

#include "core/ports/system_colours.h"

namespace tavilune::testing {

// System colours that tell each index apart: red = the index, green and blue fixed.
struct FixedColours final : SystemColours {
    Rgb system_colour(int index) const override {
        return Rgb{static_cast<std::uint8_t>(index), 0x40, 0x80};
    }
};

// A colour value's pixel under FixedColours, as 0x00RRGGBB.
inline std::uint32_t fixed_pixel(ColourValue colour) {
    const Rgb rgb = colour_on_desktop(colour, FixedColours{});
    return (std::uint32_t{rgb.red} << 16) | (std::uint32_t{rgb.green} << 8) | rgb.blue;
}

}  // namespace tavilune::testing
