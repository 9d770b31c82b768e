#include "core/bar/drop_slots.h"

namespace tavilune {

std::vector<int> drop_slots(const SlotTable& slot_table, int row_offset, int column, std::size_t count) {
    std::vector<int> slots;
    if (count == 0 || column < 0 || column >= column_count) return slots;
    slots.push_back(slot_at(row_offset, column));
    for (int next = column + 1; next < column_count && slots.size() < count; ++next) {
        const int slot = slot_at(row_offset, next);
        if (is_empty(slot_table[static_cast<std::size_t>(slot)])) slots.push_back(slot);
    }
    return slots;
}

}  // namespace tavilune
