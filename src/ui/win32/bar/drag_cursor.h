#pragma once

#include "os/win32/windows_api.h"

namespace tavilune {

// The drag handle's pointer, made from the core's picture at `scale` device pixels to a
// pixel, hot spot where the arms cross. The caller destroys it (DestroyCursor).
HCURSOR make_drag_cursor(double scale);

}  // namespace tavilune
