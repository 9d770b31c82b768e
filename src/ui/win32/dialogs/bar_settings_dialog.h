#pragma once

#include "os/win32/windows_api.h"

namespace tavilune {

class BarPainting;
struct AppState;

// The bar-settings dialog, without a title bar, modal over the bar, beside it.
void show_bar_settings_dialog(AppState& state, BarPainting& bar, HWND bar_window);

}  // namespace tavilune
