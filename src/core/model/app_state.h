#pragma once

#include "core/model/layout.h"
#include "core/model/slot_table.h"

namespace tavilune {

// The state that the bar and its dialogs share for the life of the program.
struct AppState {
    SlotTable slot_table;
    BarLayout layout;
};

}  // namespace tavilune
