#pragma once

#include <cstdint>

namespace tavilune {

// Values of a column variable besides 0 ... 9.
inline constexpr std::int16_t column_none = 99;     // no press under way / pointer over no button
inline constexpr std::int16_t column_outside = 88;  // the press began outside every button

enum class HintMode : std::int16_t {
    hint_tooltip = 0,
    hint_row_number = 1,
    hint_exit = 2,
    hint_customize = 3,
    hint_notice = 4,  // what a change just did, for a few seconds
};

// Whether the bar window has the keyboard focus.
enum class KeyboardFocus : std::int8_t { elsewhere, on_bar };

// Whether the focus mark may show: not before the first key or a summons by a second start,
// and not from a pointer press until the next of these.
enum class FocusCues : std::int8_t { shown, hidden };

// A set of the bar's columns, one bit a column: bit c is column c.
using ColumnSet = std::uint16_t;
constexpr ColumnSet column_bit(int column) { return static_cast<ColumnSet>(1u << column); }

// The bar window's own pointer, keyboard and hint state.
struct BarWindowState {
    std::int16_t hover_column = column_none;
    std::int16_t row_offset = 0;
    HintMode hint_mode = HintMode::hint_tooltip;
    std::int16_t pressed_column = column_none;
    bool pressed_drawn = false;
    std::int16_t focus_column = 0;                 // the button the keys act on
    std::int16_t focus_mark_column = column_none;  // where the focus mark is drawn; none when hidden
    KeyboardFocus keyboard_focus = KeyboardFocus::elsewhere;
    FocusCues focus_cues = FocusCues::hidden;
    ColumnSet marked_columns = 0;  // the buttons marked as where a drop would land
};

}  // namespace tavilune
