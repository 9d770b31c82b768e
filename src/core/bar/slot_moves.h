#pragma once

#include "core/model/slot_table.h"
#include "core/ports/icon_extractor.h"

#include <optional>
#include <vector>

namespace tavilune {

// A button of the bar carried off by the pointer, and how its drag ended. The desktop
// reports who took the drop and whether the mouse button is still held: a drag given up
// with Escape leaves it held, one let go where nothing takes it does not.
enum class DropTaker { this_bar, another_program, nobody };
enum class ButtonAtEnd { released, held };

enum class DragEnd {
    on_the_bar,  // dropped on the bar itself
    taken,       // a file manager or the desktop took a link to it or a copy of it
    away,        // let go where nothing takes it
    cancelled,   // given up
};

DragEnd drag_end(DropTaker taker, ButtonAtEnd button);

enum class SlotMove { none, swap, empty };

//   drag end     dropped on           slots
//   on the bar   another button       the two swap
//   on the bar   its own button       nothing
//   on the bar   no button            nothing
//   taken        -                    nothing: the other program has its own link or copy
//   away         -                    the carried slot is emptied
//   cancelled    -                    nothing
//
// `from` is the carried slot, `to` the slot of the button it was dropped on, if any.
SlotMove slot_move(DragEnd end, int from, std::optional<int> to);

// Carries out slot_move on the table: the slots it changed, in slot order.
std::vector<int> move_carried_slot(SlotTable& slot_table, DragEnd end, int from, std::optional<int> to,
                                   IconExtractor& extractor);

// Empties the slot as "OK" with an empty command does: every text and the icon number, and
// the icon becomes that of the empty file name.
void empty_slot(Slot& slot, IconExtractor& extractor);

}  // namespace tavilune
