#pragma once

#include "os/win32/windows_api.h"

namespace tavilune {

class BarPainting;
struct AppState;

// The bar-settings dialog, without a title bar, modal over the bar, beside it: four scroll
// bars for the button size, spacing and borders, each with its value in pixels beside it, and
// "Color" for the bar's colour, which the dialog and its labels show at once. The bar tries
// each change at once; "OK" stores the layout, "Cancel" shows the bar as it was.
void show_bar_settings_dialog(AppState& state, BarPainting& bar, HWND bar_window);

}  // namespace tavilune
