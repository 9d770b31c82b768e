/*
 * Turns the four layout numbers (button size s, spacing, vertical and horizontal border) into
 * pixel positions and pointer hit tests for the bar. Each button covers s + 1 pixels, and columns
 * repeat every s + spacing + 1 pixels from the vertical border. Icon, focus mark and tooltip
 * places are derived from button_left and icon_inset. Hit tests take float pointer coordinates,
 * and the outer window size adds the frame to the client size in twips.
 */
#include "core/model/geometry.h"

#include "core/model/slot_table.h"

#include <algorithm>
#include <cmath>

namespace tavilune {

namespace {

constexpr float label_rise = 18;
constexpr float hint_rise = 17;
constexpr float exit_hint_left = 1;
constexpr float customize_hint_left = 200;
constexpr float exit_zone_left = 1;
constexpr float exit_zone_right = 81;
constexpr float customize_zone_left = 200;
constexpr float customize_zone_right = 310;
// Outer ring, inner ring, one pixel of face; the face begins inside the two rings.
constexpr int focus_mark_inset = 3;
constexpr int face_inset = 2;
// Both sides' 3-pixel frames in twips: 2 x 3 x 15 = 90.
constexpr int window_allowance_twips = 2 * bar_frame_width * twips_per_pixel;
// Far beyond any column; keeps a pointer far outside the bar from overflowing an int.
constexpr float column_limit = 1.0e6f;

int size_of(const BarLayout& layout) { return layout.button_size; }
int spacing_of(const BarLayout& layout) { return layout.button_spacing; }
int vertical_of(const BarLayout& layout) { return layout.vertical_border; }
int horizontal_of(const BarLayout& layout) { return layout.horizontal_border; }

float label_top(const BarLayout& layout) {
    const float top = static_cast<float>(horizontal_of(layout)) - label_rise;
    return top < 0 ? 0 : top;
}

// Half of the s + 1 pixels that a button covers, to centre a label on it.
float half_button(const BarLayout& layout) { return static_cast<float>(size_of(layout) + 1) / 2; }

// Open at left and right; only the strip less than depth above the client's bottom edge counts.
bool in_zone(float x, float y, float client_height, float depth, float left, float right) {
    return left < x && x < right && y > client_height - depth;
}

}  // namespace

// With the defaults this is 53 + 6 + 1 = 60, so column 2 starts at 12 + 2 x 60 = 132.
int button_pitch(const BarLayout& layout) { return size_of(layout) + spacing_of(layout) + 1; }

int button_left(const BarLayout& layout, int column) {
    return vertical_of(layout) + column * button_pitch(layout);
}

// The last pixel of the last button: the border, column_count - 1 gaps and column_count squares of
// s + 1, less one to land on the pixel itself.
int row_right(const BarLayout& layout) {
    return vertical_of(layout) + (column_count - 1) * spacing_of(layout) +
           column_count * (size_of(layout) + 1) - 1;
}

// Centres the 32-pixel icon in the s + 1 square. With the defaults (53 + 1 - 32) / 2 = 11; an even
// size gives a half pixel.
float icon_inset(const BarLayout& layout) {
    return static_cast<float>(size_of(layout) + 1 - IconImage::logical_size) / 2;
}

PixelPoint icon_origin(const BarLayout& layout, int column) {
    const float x = static_cast<float>(button_left(layout, column)) + icon_inset(layout);
    const float y = static_cast<float>(horizontal_of(layout)) + icon_inset(layout);
    // nearbyint rounds halves to even in the default rounding mode. With s = 54 the inset is 11.5:
    // column 0 gives 23.5, rounded to 24, and column 1 gives 84.5, rounded to 84.
    return PixelPoint{static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y))};
}

PixelRect button_rect(const BarLayout& layout, int column) {
    const int side = size_of(layout) + 1;
    return PixelRect{button_left(layout, column), horizontal_of(layout), side, side};
}

bool in_button_row(const BarLayout& layout, float x, float y) {
    const auto left = static_cast<float>(vertical_of(layout));
    const auto right = static_cast<float>(row_right(layout));
    const auto top = static_cast<float>(horizontal_of(layout));
    const auto bottom = static_cast<float>(horizontal_of(layout) + size_of(layout) - 1);
    // Gaps between buttons lie inside this span; over_button takes them out.
    return left <= x && x <= right && top <= y && y <= bottom;
}

bool in_gap(const BarLayout& layout, float x) {
    for (int column = 1; column < column_count; ++column) {
        const int left = button_left(layout, column);
        // The open interval between the previous button's last pixel and this button's first. With
        // the defaults column 1 starts at 72, so x from 66 through 71 is gap, while 65 and 72 are
        // not.
        if (static_cast<float>(left - spacing_of(layout) - 1) < x && x < static_cast<float>(left)) return true;
    }
    return false;
}

bool over_button(const BarLayout& layout, float x, float y) {
    return in_button_row(layout, x, y) && !in_gap(layout, x);
}

int column_at(const BarLayout& layout, float x) {
    // A gap belongs to the column on its left, since the pitch includes the spacing: x = 70 gives
    // floor(58 / 60) = 0. Points left of the border give negative columns.
    const float column =
        std::floor((x - static_cast<float>(vertical_of(layout))) / static_cast<float>(button_pitch(layout)));
    if (column >= column_limit) return static_cast<int>(column_limit);
    // Written as a negated comparison so that a NaN x also lands here and gives -column_limit.
    if (!(column > -column_limit)) return -static_cast<int>(column_limit);
    return static_cast<int>(column);
}

bool inside_client(float x, float y, float client_width, float client_height) {
    return 0 <= x && x <= client_width && 0 <= y && y <= client_height;
}

bool on_drag_handle(float x, float y) {
    const auto side = static_cast<float>(drag_handle_side);
    return 0 <= x && x < side && 0 <= y && y < side;
}

bool in_exit_zone(float x, float y, float client_height, float depth) {
    return in_zone(x, y, client_height, depth, exit_zone_left, exit_zone_right);
}

bool in_customize_zone(float x, float y, float client_height, float depth) {
    return in_zone(x, y, client_height, depth, customize_zone_left, customize_zone_right);
}

PixelRect focus_mark_rect(const BarLayout& layout, int column) {
    const int left = button_left(layout, column);
    const int top = horizontal_of(layout);
    const PixelPoint icon = icon_origin(layout, column);
    const int room_beside_icon = std::min(icon.x - left, icon.y - top) - 1;
    // With the defaults the icon is 11 pixels in, so room is 10, inset is 3 and side is 54 - 6 =
    // 48. At s = 35 the icon is 2 pixels in, room 1 is raised to 2, and side 36 - 4 = 32 equals
    // the icon's square.
    const int inset = std::clamp(room_beside_icon, face_inset, focus_mark_inset);
    const int side = size_of(layout) + 1 - 2 * inset;
    return PixelRect{left + inset, top + inset, side, side};
}

LabelPosition tooltip_position(const BarLayout& layout, int column, float label_width, float client_width) {
    float left = static_cast<float>(button_left(layout, column)) + half_button(layout) - label_width / 2;
    // Kept at least one pixel from the left edge, then pulled in from the right. The right clamp
    // comes second, so it wins for a label wider than the client area.
    if (left < 1) left = 1;
    if (left + label_width > client_width) left = client_width - label_width;
    return LabelPosition{left, label_top(layout)};
}

LabelPosition row_label_position(const BarLayout& layout, float label_width, float client_width) {
    // Places the label over the rightmost button, whose square ends vertical_border pixels before
    // client_width; only the right edge is clamped.
    float left = client_width - static_cast<float>(vertical_of(layout)) - half_button(layout) - label_width / 2 - 1;
    if (left + label_width > client_width) left = client_width - label_width;
    return LabelPosition{left, label_top(layout)};
}

LabelPosition hint_position(Hint hint, float client_height) {
    const float left = hint == Hint::exit ? exit_hint_left : customize_hint_left;
    return LabelPosition{left, client_height - hint_rise};
}

bool label_hit(float x_twips, float y_twips, float label_width, float label_height) {
    const auto twips = static_cast<float>(twips_per_pixel);
    // The point is in twips and the label size in pixels, so the size is scaled by 15 before
    // comparing; edges count as hits.
    return 0 <= x_twips && x_twips <= twips * label_width && 0 <= y_twips && y_twips <= twips * label_height;
}

TwipSize bar_window_size(const BarLayout& layout) {
    const PixelSize client = bar_client_size(layout);
    // The client size in twips plus the 90 twips of frame.
    return TwipSize{twips_per_pixel * client.width + window_allowance_twips,
                    twips_per_pixel * client.height + window_allowance_twips};
}

PixelSize bar_window_pixel_size(const BarLayout& layout) {
    const TwipSize outer = bar_window_size(layout);
    // Exact division, since every term is a multiple of 15: the client size plus 6 pixels each
    // way.
    return PixelSize{outer.width / twips_per_pixel, outer.height / twips_per_pixel};
}

PixelSize bar_client_size(const BarLayout& layout) {
    // Width is the row's span plus a vertical border on each side. Height is the button square
    // plus a horizontal border above and below: 2 x 18 + 54 = 90 with the defaults.
    return PixelSize{2 * vertical_of(layout) + column_count * (size_of(layout) + 1) +
                         (column_count - 1) * spacing_of(layout),
                     2 * horizontal_of(layout) + size_of(layout) + 1};
}

}  // namespace tavilune
