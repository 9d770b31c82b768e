#pragma once

#include "core/model/geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavilune {

// The number forms of the settings file. Blanks (spaces and tabs) around a number are
// ignored when reading.

// The text without the blanks at either end.
std::string_view trim_blanks(std::string_view text);

// The value of one hexadecimal digit, either case.
std::optional<int> hex_digit_value(char c);

// An optional sign and decimal digits that fit 16 bits; anything else does not convert:
// an empty text, a fraction, a thousands separator, another notation.
std::optional<std::int16_t> parse_int16_text(std::string_view text);
std::string int16_text(std::int16_t value);

// Window positions in twips stay within what the X11 coordinate space can place (16-bit
// pixels), so no file can push a later conversion to pixels out of range.
inline constexpr float position_limit_twips = 32767.0f * twips_per_pixel;

// An optional sign, digits and an optional fraction: "135", "-12.5", "3.", ".5". At least
// one digit. Values beyond the limit are clamped to it.
std::optional<float> parse_position_text(std::string_view text);
// Whole twips, since positions are whole pixels: the nearest whole number, clamped.
std::string position_text(float twips);

}  // namespace tavilune
