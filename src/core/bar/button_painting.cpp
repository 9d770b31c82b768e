/*
 * Builds each button's look as a fixed, ordered list of one-pixel lines and boxes and replays them
 * onto the DrawSurface, where later primitives overwrite earlier ones. A whole raised button is
 * drawn once, and afterwards the pressed and raised frames redraw only the two outer rings. The
 * icon area inside is left alone. BarWindowState records what is on screen, pressed_drawn and
 * marked_columns, so repeated calls draw nothing new.
 */
#include "core/bar/button_painting.h"

#include "core/model/geometry.h"

#include <cstdint>

namespace tavilune {

namespace {

// X11 keeps window sizes in 16 bits; the surface is one 32-bit word a pixel.
constexpr int largest_window_side = 32767;
// At the one 32-bit word a pixel stated above, 2^26 pixels come to 256 MiB of surface.
constexpr std::int64_t largest_surface_pixels = std::int64_t{1} << 26;

constexpr auto line = PrimitiveKind::line;
constexpr auto box = PrimitiveKind::box;
constexpr auto filled_box = PrimitiveKind::filled_box;

// Templated on the array size so that both the seven-primitive frames and the two-primitive drop
// mark replay through it, in table order.
template <std::size_t count>
void draw(DrawSurface& surface, const std::array<Primitive, count>& primitives) {
    for (const Primitive& p : primitives) {
        switch (p.kind) {
        case PrimitiveKind::line: surface.line(p.x, p.y, p.dx, p.dy, p.colour); break;
        case PrimitiveKind::box: surface.box(p.x, p.y, p.dx, p.dy, p.colour); break;
        case PrimitiveKind::filled_box: surface.filled_box(p.x, p.y, p.dx, p.dy, p.colour); break;
        }
    }
}

}  // namespace

// The face square spans s + 1 pixels each way, because a filled_box of extent s covers its end
// corner. Black right and bottom edges then overwrite its last column and row. For s = 20 and L =
// 0, the face spans x 0..20 and the black edge is x = 20.
ButtonPrimitives new_button_primitives(const BarLayout& layout, int left) {
    const int s = layout.button_size;
    const int L = left;
    const int T = layout.horizontal_border;
    return {{
        {filled_box, L, T, s, s, button_face},
        {line, L + s, T, 0, s + 1, black},
        {line, L, T + s, s + 1, 0, black},
        {line, L, T, s, 0, highlight_3d},
        {line, L, T, 0, s, highlight_3d},
        {line, L + 1, T + s - 1, s - 1, 0, button_shadow},
        {line, L + s - 1, T + 1, 0, s - 1, button_shadow},
    }};
}

// The light and dark sides of the raised frame are swapped, so the button looks sunken. The
// light_3d box comes first because the two button_shadow lines overwrite its top and left sides.
ButtonPrimitives pressed_frame_primitives(const BarLayout& layout, int left) {
    const int s = layout.button_size;
    const int L = left;
    const int T = layout.horizontal_border;
    return {{
        {box, L + 1, T + 1, s - 2, s - 2, light_3d},
        {line, L + 1, T + 1, s - 2, 0, button_shadow},
        {line, L + 1, T + 1, 0, s - 2, button_shadow},
        {line, L, T, s, 0, dark_shadow_3d},
        {line, L, T, 0, s, dark_shadow_3d},
        {line, L, T + s, s + 1, 0, highlight_3d},
        {line, L + s, T, 0, s + 1, highlight_3d},
    }};
}

// The button_face box reaches L + s, which clears the pressed frame's inner light_3d ring before
// the outer edges are drawn over it.
ButtonPrimitives raised_frame_primitives(const BarLayout& layout, int left) {
    const int s = layout.button_size;
    const int L = left;
    const int T = layout.horizontal_border;
    return {{
        {box, L + 1, T + 1, s - 1, s - 1, button_face},
        {line, L + s, T, 0, s + 1, dark_shadow_3d},
        {line, L, T + s, s + 1, 0, dark_shadow_3d},
        {line, L, T, s, 0, highlight_3d},
        {line, L, T, 0, s, highlight_3d},
        {line, L + 1, T + s - 1, s - 1, 0, button_shadow},
        {line, L + s - 1, T + 1, 0, s - 1, button_shadow},
    }};
}

// These are the same two outer rings that raised_frame_primitives redraws, so drawing the raised
// frame removes the mark.
std::array<Primitive, 2> drop_mark_primitives(const BarLayout& layout, int left) {
    const int s = layout.button_size;
    const int L = left;
    const int T = layout.horizontal_border;
    return {{
        {box, L, T, s, s, highlight},
        {box, L + 1, T + 1, s - 2, s - 2, highlight},
    }};
}

// The pixel product is taken in 64 bits so that two sides under 32767 cannot overflow it. A 10000
// x 10000 client area passes the side checks but fails this check, at 100,000,000 pixels.
bool is_drawable(const BarLayout& layout) {
    const PixelSize client = bar_client_size(layout);
    const int frame = 2 * bar_frame_width;
    return button_pitch(layout) > 0 && client.width > 0 && client.height > 0 &&
           client.width + frame <= largest_window_side && client.height + frame <= largest_window_side &&
           std::int64_t{client.width} * client.height <= largest_surface_pixels;
}

void draw_buttons(DrawSurface& surface, const BarLayout& layout) {
    for (int column = 0; column < column_count; ++column)
        draw(surface, new_button_primitives(layout, button_left(layout, column)));
}

void draw_interior(DrawSurface& surface, const BarLayout& layout) {
    const int extent = IconImage::logical_size - 1;
    for (int column = 0; column < column_count; ++column) {
        const PixelPoint origin = icon_origin(layout, column);
        surface.filled_box(origin.x, origin.y, extent, extent, button_face);
    }
}

// pressed_drawn records no column, so the caller must raise the same column it pressed.
void display_pressed(DrawSurface& surface, const BarLayout& layout, BarWindowState& window, int column) {
    if (window.pressed_drawn) return;
    draw(surface, pressed_frame_primitives(layout, button_left(layout, column)));
    window.pressed_drawn = true;
}

void display_raised(DrawSurface& surface, const BarLayout& layout, BarWindowState& window, int column) {
    if (!window.pressed_drawn) return;
    draw(surface, raised_frame_primitives(layout, button_left(layout, column)));
    window.pressed_drawn = false;
}

// slot_at's result indexes the table as given, so row_offset must map every column to a slot
// inside the table.
void show_icons(DrawSurface& surface, const BarLayout& layout, const SlotTable& slot_table, int row_offset) {
    for (int column = 0; column < column_count; ++column) {
        const PixelPoint origin = icon_origin(layout, column);
        surface.draw_icon(origin.x, origin.y, slot_table[static_cast<std::size_t>(slot_at(row_offset, column))].icon_handle);
    }
}

// Only columns whose bit differs from marked_columns are drawn. With 0b0110 marked and 0b0011
// asked, column 0 gains the mark, column 2 gets the raised frame, and columns 1 and 3 stay as they
// are.
void mark_drop_targets(DrawSurface& surface, const BarLayout& layout, BarWindowState& window, ColumnSet columns) {
    for (int column = 0; column < column_count; ++column) {
        const ColumnSet bit = column_bit(column);
        if ((window.marked_columns & bit) == (columns & bit)) continue;
        const int left = button_left(layout, column);
        if (columns & bit)
            draw(surface, drop_mark_primitives(layout, left));
        else
            draw(surface, raised_frame_primitives(layout, left));
    }
    // Stored so that the next call compares against what is now on screen.
    window.marked_columns = columns;
}

}  // namespace tavilune
