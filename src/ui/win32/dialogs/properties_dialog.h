#pragma once

#include "os/win32/windows_api.h"

#include <string>

namespace tavilune {

class BarPainting;
class WindowsIconExtractor;
struct AppState;

// "Application Property" for the slot edit_slot, modal over the bar, beside it.
void show_properties_dialog(AppState& state, WindowsIconExtractor& icons, BarPainting& bar,
                            const std::string& own_executable, HWND bar_window);

}  // namespace tavilune
