/*
 * Carries out the steps that the pointer and the keys share: choosing and placing a tooltip,
 * moving between rows, and opening a button's properties. Each step writes the shared
 * BarWindowState and asks PointerEffects to redraw. Whenever a label is placed here, its caption
 * is set before its left edge, because the width that the left depends on is known only once the
 * caption is set.
 */
#include "core/bar/bar_actions.h"

#include "core/model/geometry.h"

#include <algorithm>

namespace tavilune {

namespace {

const char* const row_number_prefix = "Row No. ";

// Rows begin every column_count slots, and the last one begins one row short of slot_count;
// switch_row wraps between offset 0 and last_row_offset.
constexpr int row_step = column_count;
constexpr int last_row_offset = slot_count - column_count;

}  // namespace

std::string tooltip_caption(const SlotTable& slot_table, int slot) {
    const Slot& hovered = slot_table[static_cast<std::size_t>(slot)];
    if (!hovered.name.empty()) return hovered.name;
    // Only a table whose slots are all empty gets the first-start hint. An unnamed slot in a table
    // that holds anything gets an empty caption, which hover_button turns into a hidden label.
    const bool first_start = std::all_of(slot_table.begin(), slot_table.end(), [](const Slot& each) { return is_empty(each); });
    return first_start ? first_start_tooltip : std::string();
}

void show_label_over(const AppState& app, PointerEffects& effects, int column, const std::string& caption) {
    // The label sizes itself to its caption: its width, and so its left, is known only
    // after the caption is set. The top does not depend on the width.
    const float client_width = effects.client_width();
    effects.set_label_top(tooltip_position(app.layout, column, 0, client_width).top);
    const float width = effects.set_label_caption(caption);
    effects.set_label_left(tooltip_position(app.layout, column, width, client_width).left);
    effects.show_label();
}

void hover_button(const AppState& app, BarWindowState& window, PointerEffects& effects, int column) {
    // Moves within the hovered button leave the label alone, so a notice that show_notice set over
    // that column survives them.
    if (column == window.hover_column) return;
    const std::string caption = tooltip_caption(app.slot_table, slot_at(window.row_offset, column));
    if (caption.empty())
        effects.hide_label();
    else
        show_label_over(app, effects, column, caption);
    // The mode becomes tooltip even when the label hides, so a later move away from the buttons
    // may hide the label again.
    window.hint_mode = HintMode::hint_tooltip;
    window.hover_column = static_cast<std::int16_t>(column);
}

void switch_row(const AppState& app, BarWindowState& window, PointerEffects& effects, RowStep step) {
    // From offset 0, previous goes to last_row_offset; from last_row_offset, next wraps to 0;
    // otherwise the offset steps by one row.
    const int row_offset = window.row_offset;
    if (step == RowStep::previous)
        show_row(app, window, effects, row_offset == 0 ? last_row_offset : row_offset - row_step);
    else
        show_row(app, window, effects, row_offset == last_row_offset ? 0 : row_offset + row_step);
}

void show_row(const AppState& app, BarWindowState& window, PointerEffects& effects, int row_offset) {
    // Clearing the hover lets the next move over any button, even the same column, show its
    // tooltip in place of the row number.
    window.hover_column = column_none;
    window.row_offset = static_cast<std::int16_t>(row_offset);
    effects.show_new_row();

    const float client_width = effects.client_width();
    effects.set_label_top(row_label_position(app.layout, 0, client_width).top);
    const std::string caption = row_number_prefix + std::to_string(row_offset / row_step + 1);
    const float width = effects.set_label_caption(caption);
    effects.set_label_left(row_label_position(app.layout, width, client_width).left);
    window.hint_mode = HintMode::hint_row_number;
    effects.show_label();
}

void open_properties(BarWindowState& window, PointerEffects& effects, int column) {
    // The hover is cleared before the modal dialog, so the first move after it closes shows a
    // fresh tooltip.
    window.hover_column = column_none;
    effects.hide_label();
    effects.open_properties_dialog(slot_at(window.row_offset, column));
}

}  // namespace tavilune
