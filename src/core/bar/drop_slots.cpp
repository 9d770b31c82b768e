/*
 * Works out which slots a drop of several files fills and turns them into column bits for the
 * hover mark. Also maps a drop point to the button under it.
 */
#include "core/bar/drop_slots.h"

namespace tavilune {

std::vector<int> drop_slots(const SlotTable& slot_table, int row_offset, int column, std::size_t count) {
    std::vector<int> slots;
    // A zero count or an off-bar column yields no slots and so no marks.
    if (count == 0 || column < 0 || column >= column_count) return slots;
    slots.push_back(slot_at(row_offset, column));
    // With count 3 dropped on column 2, and column 3 full while columns 4 and 5 are empty, the
    // result is the slots of columns 2, 4 and 5.
    for (int next = column + 1; next < column_count && slots.size() < count; ++next) {
        const int slot = slot_at(row_offset, next);
        if (is_empty(slot_table[static_cast<std::size_t>(slot)])) slots.push_back(slot);
    }
    return slots;
}

ColumnSet drop_target_columns(const SlotTable& slot_table, int row_offset, int column, std::size_t count) {
    ColumnSet targets = 0;
    // Each slot's column is recovered as the slot minus row_offset.
    for (const int slot : drop_slots(slot_table, row_offset, column, count)) targets |= column_bit(slot - row_offset);
    return targets;
}

std::optional<int> drop_column(const BarLayout& layout, float x, float y) {
    // Points in the margins or gaps give no column.
    if (!over_button(layout, x, y)) return std::nullopt;
    return column_at(layout, x);
}

}  // namespace tavilune
