#include "ui/win32/dialogs/icon_picker_dialog.h"

namespace tavilune {

std::optional<IconChoice> pick_icon(IconExtractor&, HWND) { return std::nullopt; }

}  // namespace tavilune
