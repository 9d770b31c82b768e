/*
 * Converts colour text, either "&H" hexadecimal or signed decimal, to a 32-bit ColourValue and
 * back to decimal text. It also splits a value into its system flag and index, or into its three
 * RGB bytes. Both parsers produce the raw 32-bit pattern; is_valid_colour then keeps only plain
 * 24-bit colours and system colours 0 through 30.
 */
#include "core/model/colour.h"

#include "core/model/number_text.h"

#include <cstdint>

namespace tavilune {

namespace {

constexpr ColourValue largest_plain_colour = 0xFFFFFF;

// Hexadecimal digits as the 32 bits they spell; more significant digits than 32 bits hold
// do not convert.
std::optional<std::uint32_t> parse_hex_digits(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    // Accumulates in 64 bits and checks after every digit, so an overlong string stops before it
    // can overflow. Leading zeros are accepted, since they leave the value at 0.
    std::uint64_t value = 0;
    for (char c : digits) {
        const auto digit = hex_digit_value(c);
        if (!digit) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(*digit);
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// A signed decimal that fits 32 bits, as its two's-complement bit pattern.
std::optional<std::uint32_t> parse_signed_decimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    constexpr std::int64_t limit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // limit is 2^31, which the magnitude may reach only after a minus sign. So "-2147483648"
        // gives 0x80000000 (system colour 0), while "2147483648" fails.
        if (magnitude > limit) return std::nullopt;
    }
    if (!negative && magnitude == limit) return std::nullopt;
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Goes through int32 to keep the two's-complement bits: "-2147483633" becomes 0x8000000F, the
    // button face.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
}

bool is_valid_colour(ColourValue colour) {
    // Values from 0x1000000 to 0x7FFFFFFF, and system indices above 30, are rejected.
    return colour <= largest_plain_colour ||
           (is_system_colour(colour) && system_colour_index(colour) <= last_system_colour);
}

}  // namespace

std::optional<ColourValue> parse_colour_text(std::string_view text) {
    text = trim_blanks(text);
    std::optional<std::uint32_t> value;
    // Only the prefix decides the form. After "&H", an empty digit string fails.
    if (text.size() >= 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h'))
        value = parse_hex_digits(text.substr(2));
    else
        value = parse_signed_decimal(text);
    if (!value || !is_valid_colour(*value)) return std::nullopt;
    return *value;
}

std::string colour_decimal_text(ColourValue colour) {
    return std::to_string(static_cast<std::int32_t>(colour));
}

bool is_system_colour(ColourValue colour) { return (colour & system_colour_flag) != 0; }

int system_colour_index(ColourValue colour) {
    return static_cast<int>(colour & ~system_colour_flag);
}

ColourValue colour_from_rgb(Rgb rgb) {
    // Red goes in the low byte: Rgb{255, 0, 0} gives 0x0000FF.
    return static_cast<ColourValue>(rgb.red) | static_cast<ColourValue>(rgb.green) << 8 |
           static_cast<ColourValue>(rgb.blue) << 16;
}

Rgb rgb_of(ColourValue colour) {
    return Rgb{static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>(colour >> 8 & 0xFF),
               static_cast<std::uint8_t>(colour >> 16 & 0xFF)};
}

}  // namespace tavilune
