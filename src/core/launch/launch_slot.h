#pragma once

#include "core/model/app_state.h"
#include "core/ports/shell.h"

namespace tavilune {

// Opens what the button of `slot` (0 ... 99) holds: its command with its argument, after
// making its start-in directory current. A slot without a command only beeps; a slot
// number out of range does nothing.
void launch_slot(const AppState& state, int slot, Shell& shell);

}  // namespace tavilune
