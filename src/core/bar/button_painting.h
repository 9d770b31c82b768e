#pragma once

#include "core/bar/draw_surface.h"
#include "core/model/bar_state.h"
#include "core/model/colour.h"
#include "core/model/layout.h"
#include "core/model/slot_table.h"

#include <array>

namespace tavilune {

enum class PrimitiveKind { line, box, filled_box };

struct Primitive {
    PrimitiveKind kind;
    int x;
    int y;
    int dx;
    int dy;
    ColourValue colour;
};

using ButtonPrimitives = std::array<Primitive, 7>;

// The seven primitives of one button, drawn in order, for the button whose left edge is
// `left`: a whole raised button, the sunken frame, the raised frame.
ButtonPrimitives new_button_primitives(const BarLayout& layout, int left);
ButtonPrimitives pressed_frame_primitives(const BarLayout& layout, int left);
ButtonPrimitives raised_frame_primitives(const BarLayout& layout, int left);
// The mark of a button where a drop would land: its two outer rings in the highlight colour,
// which the raised frame covers again.
std::array<Primitive, 2> drop_mark_primitives(const BarLayout& layout, int left);

// Whether the layout leaves a row of buttons that the surface can hold: a positive pitch,
// and a client area the window system can show.
bool is_drawable(const BarLayout& layout);

// The bar's drawing procedures over a surface. None clears the surface, and only
// display_pressed and display_raised touch pressed_drawn.
void draw_buttons(DrawSurface& surface, const BarLayout& layout);
void draw_interior(DrawSurface& surface, const BarLayout& layout);
void display_pressed(DrawSurface& surface, const BarLayout& layout, BarWindowState& window, int column);
void display_raised(DrawSurface& surface, const BarLayout& layout, BarWindowState& window, int column);
void show_icons(DrawSurface& surface, const BarLayout& layout, const SlotTable& slot_table, int row_offset);
// Marks exactly the buttons of `columns` as where a drop would land, drawing only the
// buttons whose mark comes or goes; a button whose mark goes gets the raised frame.
void mark_drop_targets(DrawSurface& surface, const BarLayout& layout, BarWindowState& window, ColumnSet columns);

}  // namespace tavilune
