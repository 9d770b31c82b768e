#pragma once

#include "core/model/colour.h"
#include "core/model/geometry.h"
#include "core/model/layout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tavilune {

// The bar-settings dialog: its client area, its controls' places in twips and their
// captions. It has no title bar, so no caption on show; a screen reader names it by what the
// customize hint that opens it says. A column of the values in pixels lies between the
// scroll bars and OK and Cancel.
inline constexpr TwipSize bar_settings_client{6105, 1545};
inline constexpr const char* bar_settings_reader_name = "Customize";
inline constexpr TwipRect colour_button_place{180, 180, 1155, 1155};
inline constexpr const char* colour_button_caption = "Color";
inline constexpr TwipRect bar_settings_ok_place{5025, 180, 870, 375};
inline constexpr const char* bar_settings_ok_caption = "OK";
inline constexpr TwipRect bar_settings_cancel_place{5025, 900, 870, 375};
inline constexpr const char* bar_settings_cancel_caption = "Cancel";

// A scroll bar of the dialog, its right-aligned label, the label right of it that shows its
// value and the layout value it edits. The arrow step is the change for a click on an arrow,
// the track step for one beside the thumb.
struct LayoutControl {
    const char* caption;
    TwipRect label;
    TwipRect scroll_bar;
    TwipRect value_label;
    std::int16_t BarLayout::*value;
    LayoutRange range;
    int arrow_step;
    int track_step;
};

inline constexpr std::array<LayoutControl, 4> layout_controls{{
    {"Button Size:", {1620, 180, 1425, 195}, {3090, 150, 1005, 240}, {4155, 180, 555, 195}, &BarLayout::button_size,
     button_size_range, 2, 4},
    {"Button Spacing:", {1620, 480, 1425, 195}, {3090, 465, 1005, 240}, {4155, 480, 555, 195},
     &BarLayout::button_spacing, button_spacing_range, 1, 2},
    {"Vertical Border:", {1620, 810, 1425, 195}, {3090, 780, 1005, 240}, {4155, 810, 555, 195},
     &BarLayout::vertical_border, vertical_border_range, 1, 2},
    {"Horizontal Border:", {1620, 1110, 1425, 195}, {3090, 1095, 1005, 240}, {4155, 1110, 555, 195},
     &BarLayout::horizontal_border, horizontal_border_range, 1, 2},
}};
inline constexpr std::size_t button_size_control = 0;

// What the scroll bars hold, in the order of layout_controls.
using LayoutValues = std::array<std::int16_t, layout_controls.size()>;

// The value scroll bar `control` settles on when set to `value`: inside its range, and a
// button size odd (an even one becomes the next odd one, 36 becomes 37).
std::int16_t settled_value(std::size_t control, int value);

// What the label beside a scroll bar says for its value: "53 px".
std::string value_text(std::int16_t value);

// What the scroll bars show for a stored layout, out-of-range values brought inside.
LayoutValues shown_values(const BarLayout& layout);

// The layout "OK" gives: the scroll bars' values and the chosen colour as decimal text.
BarLayout chosen_layout(const LayoutValues& values, ColourValue colour);

// The colour chosen after the colour chooser, which started from `start`, the desktop's
// picture of `chosen`, and answered `answer`. Dismissing it or taking the starting colour
// keeps the chosen colour, so a system colour stays one.
ColourValue colour_after_chooser(ColourValue chosen, Rgb start, std::optional<Rgb> answer);

}  // namespace tavilune
