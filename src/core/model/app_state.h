#pragma once

#include "core/model/layout.h"
#include "core/model/slot_table.h"

#include <cstdint>
#include <string>

namespace tavilune {

// The state that the bar and its dialogs share for the life of the program.
struct AppState {
    SlotTable slot_table;
    std::int16_t edit_slot = 0;         // slot the button-properties dialog edits
    std::int16_t edit_icon_number = 0;  // icon number chosen while the dialogs are open
    std::string app_dir;                // directory of the settings files, always ending in '/'
    BarLayout layout;
};

}  // namespace tavilune
