#include "ui/win32/dialogs/properties_dialog.h"

namespace tavilune {

void show_properties_dialog(AppState&, WindowsIconExtractor&, BarPainting&, const std::string&, HWND) {}

}  // namespace tavilune
