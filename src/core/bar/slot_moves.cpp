/*
 * Turns a finished drag of a bar button into a change of the slot table. drag_end sorts the end by
 * who took the drop, slot_move picks the change for that end, and move_carried_slot checks the
 * slot numbers, applies the change and returns the slots it touched.
 */
#include "core/bar/slot_moves.h"

#include <utility>

namespace tavilune {

DragEnd drag_end(DropTaker taker, ButtonAtEnd button) {
    switch (taker) {
    case DropTaker::this_bar: return DragEnd::on_the_bar;
    case DropTaker::another_program: return DragEnd::taken;
    case DropTaker::nobody: break;
    }
    // Only a drop that nobody took depends on the mouse button.
    return button == ButtonAtEnd::held ? DragEnd::cancelled : DragEnd::away;
}

SlotMove slot_move(DragEnd end, int from, std::optional<int> to) {
    switch (end) {
    // A drop on the carried button's own slot, or on no button at all (no `to`), leaves the table
    // as it is.
    case DragEnd::on_the_bar: return to && *to != from ? SlotMove::swap : SlotMove::none;
    case DragEnd::away: return SlotMove::empty;
    case DragEnd::taken:
    case DragEnd::cancelled: break;
    }
    return SlotMove::none;
}

std::vector<int> move_carried_slot(SlotTable& slot_table, DragEnd end, int from, std::optional<int> to,
                                   IconExtractor& extractor) {
    const auto valid = [](int slot) { return slot >= 0 && slot < slot_count; };
    // A slot number outside the table, for either slot, changes nothing and reports no slot.
    if (!valid(from) || (to && !valid(*to))) return {};
    const auto at = [&](int slot) -> Slot& { return slot_table[static_cast<std::size_t>(slot)]; };
    switch (slot_move(end, from, to)) {
    case SlotMove::swap:
        std::swap(at(from), at(*to));
        // Swapping slot 5 with slot 2 reports {2, 5}, lower slot first.
        return from < *to ? std::vector<int>{from, *to} : std::vector<int>{*to, from};
    case SlotMove::empty:
        empty_slot(at(from), extractor);
        return {from};
    case SlotMove::none: break;
    }
    return {};
}

void empty_slot(Slot& slot, IconExtractor& extractor) {
    slot = Slot{};
    slot.icon_handle = extractor.extract("", 0);
}

}  // namespace tavilune
