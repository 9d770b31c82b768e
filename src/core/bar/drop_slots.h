#pragma once

#include "core/model/bar_state.h"
#include "core/model/geometry.h"
#include "core/model/slot_table.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tavilune {

// The slots that `count` files dropped together on button `column` fill, in order: that
// button's slot, whatever it holds, then the empty buttons after it in the visible row,
// as far as the row goes. Fewer than `count` when the row ends first.
std::vector<int> drop_slots(const SlotTable& slot_table, int row_offset, int column, std::size_t count);

// The buttons of the visible row those slots are, marked while the files hover over `column`.
ColumnSet drop_target_columns(const SlotTable& slot_table, int row_offset, int column, std::size_t count);

// The button that files dropped at (x, y), in pixels of the bar's client area, land on; none
// beside the buttons.
std::optional<int> drop_column(const BarLayout& layout, float x, float y);

}  // namespace tavilune
