#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace tavilune {

inline constexpr const char* default_bar_color_text = "&H8000000F";

struct BarLayout {
    std::int16_t button_size = 53;
    std::int16_t button_spacing = 6;
    std::int16_t vertical_border = 12;
    std::int16_t horizontal_border = 18;
    // Kept in the form it was read in, until the bar-settings dialog stores a new colour.
    std::string bar_color_text = default_bar_color_text;

    bool operator==(const BarLayout&) const = default;
};

// Outer top-left corner of the bar window, in twips (15 to a pixel).
struct BarPosition {
    float bar_left = 135;
    float bar_top = 2400;
};

// What the bar-settings dialog's scroll bars offer.
struct LayoutRange {
    std::int16_t minimum;
    std::int16_t maximum;
};
inline constexpr LayoutRange button_size_range{35, 61};
inline constexpr LayoutRange button_spacing_range{0, 30};
inline constexpr LayoutRange vertical_border_range{0, 120};
inline constexpr LayoutRange horizontal_border_range{0, 200};

// The nearest value the scroll bar can show; a value inside the range is kept as it is,
// an even button size included.
constexpr std::int16_t clamped_to(LayoutRange range, std::int16_t value) {
    return std::clamp(value, range.minimum, range.maximum);
}

}  // namespace tavilune
