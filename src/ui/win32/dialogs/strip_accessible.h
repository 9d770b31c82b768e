#pragma once

#include "core/dialogs/icon_picker_state.h"
#include "os/win32/windows_api.h"
#include "ui/win32/system/client_accessible.h"

#include <functional>

namespace tavilune {

// The icon picker's strip as a screen reader meets it: a list whose eight items are named
// after their icons' numbers in the file; selecting one, or its default action, selects the
// cell as a click does. `scale` is the strip's device pixels per pixel.
ClientAccessible* make_strip_accessible(HWND strip, const IconPickerState& state, double scale,
                                        std::function<void(int cell)> select);

// Tells the readers listening for win events that `cell` is now the selected item.
void notify_strip_selection(HWND strip, int cell);

}  // namespace tavilune
