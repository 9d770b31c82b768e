#pragma once

#include "core/model/icon_handle.h"
#include "core/model/layout.h"

namespace tavilune {

// Every formula that places the bar, its buttons, their icons and the hint label, and
// every hit test of the pointer. Pure functions of the layout as it is at the call.

inline constexpr int twips_per_pixel = 15;
inline constexpr float zone_depth_over_button = 3;
inline constexpr float zone_depth_elsewhere = 15;

struct TwipSize {
    int width = 0;
    int height = 0;
};

// A window's or a control's place, in twips; a control's is inside its window's client area.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// A part of the desktop in pixels, such as a screen's area that panels leave free.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

// A place in twips in whole pixels: the dialogs are laid out in twips, and both front ends
// put their controls at these pixels (before the screen's own scale).
constexpr PixelRect pixel_rect_of(TwipRect rect) {
    return {rect.left / twips_per_pixel, rect.top / twips_per_pixel, rect.width / twips_per_pixel,
            rect.height / twips_per_pixel};
}

constexpr bool contains(PixelRect rect, PixelPoint point) {
    return rect.left <= point.x && point.x < rect.left + rect.width && rect.top <= point.y &&
           point.y < rect.top + rect.height;
}

struct LabelPosition {
    float left = 0;
    float top = 0;
};

enum class Hint { exit, customize };

int button_pitch(const BarLayout& layout);
int button_left(const BarLayout& layout, int column);
int row_right(const BarLayout& layout);
float icon_inset(const BarLayout& layout);
// Top-left pixel of column c's icon: the inset rounded half to even, so an even button
// size can put the icon one pixel differently from one column to the next.
PixelPoint icon_origin(const BarLayout& layout, int column);
// The s + 1 pixels square that button `column` covers, frame included.
PixelRect button_rect(const BarLayout& layout, int column);

bool in_button_row(const BarLayout& layout, float x, float y);
bool in_gap(const BarLayout& layout, float x);
bool over_button(const BarLayout& layout, float x, float y);
int column_at(const BarLayout& layout, float x);
bool inside_client(float x, float y, float client_width, float client_height);
bool in_exit_zone(float x, float y, float client_height, float depth);
bool in_customize_zone(float x, float y, float client_height, float depth);
// Whether the point lies on the drag handle, the square of drag_handle_side below.
bool on_drag_handle(float x, float y);

// The rectangle of the keyboard's focus mark on button `column`: inside the button's face, one
// pixel of face away from the inner ring where the icon leaves room, nearer the ring where it
// leaves less. The smallest buttons are all icon inside their rings: there the mark lies on the
// icon square's outermost pixels.
PixelRect focus_mark_rect(const BarLayout& layout, int column);

LabelPosition tooltip_position(const BarLayout& layout, int column, float label_width, float client_width);
LabelPosition row_label_position(const BarLayout& layout, float label_width, float client_width);
LabelPosition hint_position(Hint hint, float client_height);
bool label_hit(float x_twips, float y_twips, float label_width, float label_height);

// Outer size of the bar window, frame included.
TwipSize bar_window_size(const BarLayout& layout);
PixelSize bar_window_pixel_size(const BarLayout& layout);
// The client area that the outer size leaves inside the 3-pixel frame.
PixelSize bar_client_size(const BarLayout& layout);
inline constexpr int bar_frame_width = 3;
// The drag handle: a square in the client area's top-left corner.
inline constexpr int drag_handle_side = 7;
inline constexpr PixelRect drag_handle_rect{0, 0, drag_handle_side, drag_handle_side};

}  // namespace tavilune
