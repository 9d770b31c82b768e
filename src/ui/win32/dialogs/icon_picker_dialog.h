#pragma once

#include "core/dialogs/icon_choice.h"
#include "os/win32/windows_api.h"

#include <optional>

namespace tavilune {

class WindowsIconExtractor;

// "Select Icon Path", modal over the properties dialog `owner`, beside it: the file and the
// icon chosen on OK; nothing on Cancel.
std::optional<IconChoice> pick_icon(WindowsIconExtractor& extractor, HWND owner);

}  // namespace tavilune
