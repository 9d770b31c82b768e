#pragma once

#include "core/bar/slot_moves.h"
#include "core/model/slot_table.h"

#include <string>

namespace tavilune {

// How long the hint label tells what a change just did.
inline constexpr int notice_milliseconds = 6000;

// What the hint label says after a change that lost a button, with the key that brings it
// back; empty when nothing was lost.
// After files were dropped on a button that held `before`: that it was replaced.
std::string drop_notice(const Slot& before);
// After the drag of the button that held `carried` ended as `end`: that it was removed, when
// it was let go away from the bar.
std::string carry_notice(DragEnd end, const Slot& carried);

}  // namespace tavilune
