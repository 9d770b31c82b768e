#include "ui/win32/dialogs/bar_settings_dialog.h"

namespace tavilune {

void show_bar_settings_dialog(AppState&, BarPainting&, HWND) {}

}  // namespace tavilune
