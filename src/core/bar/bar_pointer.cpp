#include "core/bar/bar_pointer.h"

#include "core/model/geometry.h"
#include "core/model/slot_table.h"

#include <algorithm>
#include <string>

namespace tavilune {

// The press is a small state machine over pressed_column: a column k (0 ... 9) while a
// press that began on button k is held, column_outside ("outside" below) while one that
// began elsewhere is held, column_none ("none") when no press is under way.
//
//   state    event    where                          what happens                         next
//   any      press    over button c                  display_pressed(c)                   c
//   any      press    elsewhere                      north-south pointer                  outside
//   k        move     over button k                  arrow; display_pressed(k); tooltip   k
//   k        move     over button c != k             arrow; display_raised(k); tooltip    k
//   k        move     outside the client area, only  hover none; display_raised(k); hide  none
//                     the left button held, slot k   the label; carry the button off
//                     filled
//   k        move     elsewhere                      hover none; display_raised(k)        k
//   outside  move     over a button                  nothing                              outside
//   outside  move     elsewhere                      hover none                           outside
//   none     move     over button c                  arrow; tooltip                       none
//   none     move     elsewhere                      hover none; arrow; hot-zone hint     none
//                                                    when no button is held, otherwise
//                                                    hide the label unless it shows the
//                                                    row number or a notice
//   any      release  outside the client area        nothing                              none
//   k        release  over button k                  display_raised(k); left: launch;     none
//                                                    right: hover none; hide the label;
//                                                    properties dialog
//   k/none   release  over button c != pressed       display_raised(pressed)              none
//   outside  release  over a button                  nothing                              none
//   outside  release  inside, outside the buttons    switch_row                           none
//   k/none   release  inside, outside the buttons    nothing                              none
//   k        lost     the release will not come      display_raised(k)                    none
//   outside  lost     the release will not come      nothing                              none
//   any      leave    the pointer left the window    hover none; hide the label unless    same
//                                                    it shows a notice
//
// "hover none" with the label hidden makes the next move over a button show its tooltip,
// also over the button whose tooltip was on show before.
//
// Carrying a button off takes the pointer from the bar until the drag ends: the press is
// over then, and the release goes to whatever the button is dropped on. Inside the bar a
// press keeps acting as above wherever it goes, so that a press, a move to another button
// and back and a release still launch.
//
// For a move, "over a button" leaves out the two hot zones' lowest rows (depth 3), so
// that their hints can be reached along the bottom edge even where a button lies.

namespace {

const char* const exit_hint_caption = "Click here to exit.";
const char* const customize_hint_caption = "Click here to customize.";

}  // namespace

BarPointer::BarPointer(AppState& app, BarWindowState& window, PointerEffects& effects)
    : app_(app), window_(window), effects_(effects) {}

void BarPointer::mouse_down(float x, float y) {
    if (over_button(app_.layout, x, y)) {
        window_.pressed_column = static_cast<std::int16_t>(column_at(app_.layout, x));
        effects_.display_pressed(window_.pressed_column);
    } else {
        window_.pressed_column = column_outside;
        effects_.set_pointer(PointerShape::north_south);
    }
}

void BarPointer::mouse_move(HeldButtons buttons, float x, float y) {
    if (over_button_for_move(x, y))
        move_over_button(column_at(app_.layout, x));
    else
        move_elsewhere(buttons, x, y);
}

bool BarPointer::over_button_for_move(float x, float y) const {
    const float height = effects_.client_height();
    return over_button(app_.layout, x, y) && !in_exit_zone(x, y, height, zone_depth_over_button) &&
           !in_customize_zone(x, y, height, zone_depth_over_button);
}

void BarPointer::move_over_button(int column) {
    if (window_.pressed_column == column_outside) return;
    effects_.set_pointer(PointerShape::arrow);
    if (window_.pressed_column == column)
        effects_.display_pressed(column);
    else if (window_.pressed_column != column_none)
        effects_.display_raised(window_.pressed_column);
    hover_button(app_, window_, effects_, column);
}

void BarPointer::move_elsewhere(HeldButtons buttons, float x, float y) {
    window_.hover_column = column_none;
    if (window_.pressed_column == column_outside) return;
    if (window_.pressed_column != column_none) {
        effects_.display_raised(window_.pressed_column);
        if (carries_off(buttons, x, y)) carry_pressed_button();
        return;
    }
    effects_.set_pointer(PointerShape::arrow);
    const float height = effects_.client_height();
    if (buttons == no_button_held) {
        if (in_exit_zone(x, y, height, zone_depth_elsewhere)) {
            show_hint(Hint::exit);
            return;
        }
        if (in_customize_zone(x, y, height, zone_depth_elsewhere)) {
            show_hint(Hint::customize);
            return;
        }
    }
    if (window_.hint_mode != HintMode::hint_row_number && window_.hint_mode != HintMode::hint_notice)
        effects_.hide_label();
}

bool BarPointer::carries_off(HeldButtons buttons, float x, float y) const {
    return buttons == held(MouseButton::left) &&
           !inside_client(x, y, effects_.client_width(), effects_.client_height()) &&
           !is_empty(app_.slot_table[static_cast<std::size_t>(slot_at(window_.row_offset, window_.pressed_column))]);
}

void BarPointer::carry_pressed_button() {
    const int slot = slot_at(window_.row_offset, window_.pressed_column);
    window_.pressed_column = column_none;
    effects_.hide_label();
    effects_.carry(slot);
}

void BarPointer::show_hint(Hint hint) {
    const LabelPosition position = hint_position(hint, effects_.client_height());
    effects_.set_label_caption(hint == Hint::exit ? exit_hint_caption : customize_hint_caption);
    effects_.set_label_left(position.left);
    window_.hint_mode = hint == Hint::exit ? HintMode::hint_exit : HintMode::hint_customize;
    effects_.set_label_top(position.top);
    effects_.show_label();
}

void BarPointer::mouse_up(MouseButton button, float x, float y) {
    if (!inside_client(x, y, effects_.client_width(), effects_.client_height())) {
        window_.pressed_column = column_none;
        return;
    }
    if (over_button(app_.layout, x, y))
        release_over_button(button, column_at(app_.layout, x));
    else
        release_elsewhere(button);
}

void BarPointer::release_over_button(MouseButton button, int column) {
    if (window_.pressed_column == column_outside) {
        window_.pressed_column = column_none;
        return;
    }
    if (column != window_.pressed_column) {
        effects_.display_raised(window_.pressed_column);
        window_.pressed_column = column_none;
        return;
    }
    effects_.display_raised(column);
    window_.pressed_column = column_none;
    switch (button) {
    case MouseButton::left: effects_.launch(slot_at(window_.row_offset, column)); break;
    case MouseButton::right: open_properties(window_, effects_, column); break;
    case MouseButton::middle: break;
    }
}

void BarPointer::press_lost() {
    if (window_.pressed_column != column_outside && window_.pressed_column != column_none)
        effects_.display_raised(window_.pressed_column);
    window_.pressed_column = column_none;
}

void BarPointer::pointer_left() {
    window_.hover_column = column_none;
    if (window_.hint_mode != HintMode::hint_notice) effects_.hide_label();
}

void BarPointer::show_notice(int column, const std::string& caption) {
    show_label_over(app_, effects_, column, caption);
    window_.hint_mode = HintMode::hint_notice;
    // Moves within that button leave the notice alone.
    window_.hover_column = static_cast<std::int16_t>(column);
}

void BarPointer::notice_ended() {
    if (window_.hint_mode != HintMode::hint_notice) return;
    effects_.hide_label();
    window_.hint_mode = HintMode::hint_tooltip;
    window_.hover_column = column_none;
}

void BarPointer::show_changed_slots(const std::vector<int>& changed) {
    // What a notice said was lost is back, or lost again: it no longer holds.
    notice_ended();
    if (changed.empty()) return;
    const auto shown = [&](int slot) { return slot >= window_.row_offset && slot < window_.row_offset + column_count; };
    if (std::any_of(changed.begin(), changed.end(), shown)) return;
    const int first = changed.front();
    if (first < 0 || first >= slot_count) return;
    show_row(app_, window_, effects_, first - first % column_count);
}

void BarPointer::release_elsewhere(MouseButton button) {
    if (window_.pressed_column != column_outside) {
        window_.pressed_column = column_none;
        return;
    }
    switch_row(app_, window_, effects_, button == MouseButton::right ? RowStep::previous : RowStep::next);
    window_.pressed_column = column_none;
}

}  // namespace tavilune
