#pragma once

#include "core/model/layout.h"
#include "core/model/slot_table.h"

#include <string>

namespace tavilune {

// The state that the bar and its dialogs share for the life of the program.
struct AppState {
    SlotTable slot_table;
    std::string app_dir;                // directory of the settings files, always ending in '/'
    BarLayout layout;
};

}  // namespace tavilune
