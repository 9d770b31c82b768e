#pragma once

#include "os/win32/start_menu_applications.h"
#include "os/win32/windows_api.h"

#include <optional>
#include <string>

namespace tavilune {

class WindowsIconExtractor;

// "Applications": the applications of the Start menu by name, with their icons, in the order
// of comes_before, modal over `owner`, beside it. Typing goes into the field above the list
// and keeps only the names holding it, those starting with it first, the first of them
// chosen; Up, Down, Page Up and Page Down move through the list from the field. Enter, a
// double click or OK takes the chosen application; Escape and Cancel give nothing.
std::optional<StartMenuApplication> choose_application(WindowsIconExtractor& icons, const std::string& own_executable,
                                                       HWND owner);

}  // namespace tavilune
