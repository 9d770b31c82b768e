#pragma once

#include "core/model/slot_table.h"

#include <cstddef>
#include <vector>

namespace tavilune {

// The slots that `count` files dropped together on button `column` fill, in order: that
// button's slot, whatever it holds, then the empty buttons after it in the visible row,
// as far as the row goes. Fewer than `count` when the row ends first.
std::vector<int> drop_slots(const SlotTable& slot_table, int row_offset, int column, std::size_t count);

}  // namespace tavilune
