#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavilune {

// A colour value: red + 256 x green + 65536 x blue, or, with the top bit set,
// system colour n of the desktop (0x80000000 + n).
using ColourValue = std::uint32_t;

inline constexpr ColourValue system_colour_flag = 0x80000000u;
inline constexpr int last_system_colour = 30;

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// Named system colours used by the bar.
inline constexpr ColourValue highlight = system_colour_flag + 13;
inline constexpr ColourValue button_face = system_colour_flag + 15;
inline constexpr ColourValue button_shadow = system_colour_flag + 16;
inline constexpr ColourValue button_text = system_colour_flag + 18;
inline constexpr ColourValue highlight_3d = system_colour_flag + 20;
inline constexpr ColourValue dark_shadow_3d = system_colour_flag + 21;
inline constexpr ColourValue light_3d = system_colour_flag + 22;
inline constexpr ColourValue tooltip_background = system_colour_flag + 24;
inline constexpr ColourValue black = 0;
inline constexpr ColourValue red = 0x0000FF;

// "&H" + hexadecimal digits (either case) or a signed decimal, blanks around it ignored.
// Only valid colour values convert: 0 ... 0xFFFFFF and the system colours 0 ... 30.
std::optional<ColourValue> parse_colour_text(std::string_view text);

// The colour as signed 32-bit decimal text: the button face is "-2147483633".
std::string colour_decimal_text(ColourValue colour);

bool is_system_colour(ColourValue colour);
int system_colour_index(ColourValue colour);  // only for a system colour

ColourValue colour_from_rgb(Rgb rgb);
Rgb rgb_of(ColourValue colour);  // only for a plain colour

}  // namespace tavilune
