#pragma once

#include "core/dialogs/store_edited_slot.h"
#include "core/model/slot_table.h"
#include "os/win32/windows_api.h"

#include <optional>
#include <string>

namespace tavilune {

class WindowsIconExtractor;

// "Application Property" for slot `slot` of `slot_table`, modal over the bar, beside it; what OK
// gave when it has closed, nothing on Cancel.
std::optional<EditedSlot> show_properties_dialog(const SlotTable& slot_table, int slot, WindowsIconExtractor& icons,
                                                 const std::string& own_executable, HWND bar_window);

}  // namespace tavilune
