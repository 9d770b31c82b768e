#pragma once

#include "core/bar/bar_effects.h"
#include "core/model/app_state.h"
#include "core/model/bar_state.h"
#include "core/model/slot_table.h"

#include <string>

namespace tavilune {

// What the pointer and the keys both do on the bar.

// What a bar with no program yet says over an empty button.
inline constexpr const char* first_start_tooltip = "Right-click to choose a program";

// The tooltip over `slot`: its name; over an empty button while no slot of any row holds a
// command yet, how to begin; otherwise nothing.
std::string tooltip_caption(const SlotTable& slot_table, int slot);

// Shows `caption` on the hint label over button `column`.
void show_label_over(const AppState& app, PointerEffects& effects, int column, const std::string& caption);

// Button `column` becomes the hovered one: its tooltip shows above it, or the label hides
// when it has none. Nothing happens while it is the hovered one already.
void hover_button(const AppState& app, BarWindowState& window, PointerEffects& effects, int column);

enum class RowStep { previous, next };

// Shows the previous or the next row, wrapping from the last to the first and back, and its
// number in the hint label.
void switch_row(const AppState& app, BarWindowState& window, PointerEffects& effects, RowStep step);

// Shows the row that starts at slot `row_offset`, and its number in the hint label.
void show_row(const AppState& app, BarWindowState& window, PointerEffects& effects, int row_offset);

// Opens the properties dialog of button `column` of the visible row, with the hint label
// hidden; returns when the dialog has closed.
void open_properties(BarWindowState& window, PointerEffects& effects, int column);

}  // namespace tavilune
