#pragma once

#include "core/model/slot_table.h"

#include <string>

namespace tavilune {

// What assistive technology, a screen reader, says of the parts that the bar paints itself.

inline constexpr const char* drag_handle_name = "Move the bar";
inline constexpr const char* exit_hint_name = "Exit";
inline constexpr const char* customize_hint_name = "Customize";

// "Tavilune, row " and the visible row's number, 1 ... 10.
std::string bar_name(int row_offset);

// The slot's name; without one, the file name of its command; for an empty slot, "Empty
// button " and the button's number in the row, 1 ... 10.
std::string button_name(const Slot& slot, int column);

}  // namespace tavilune
