#pragma once

#include "core/model/icon_handle.h"
#include "os/win32/windows_api.h"

namespace tavilune {

// A Windows icon of the core's image, its alpha kept and a mask of its transparent pixels
// for whatever draws without alpha; nothing when the system cannot make one. The caller
// destroys it (DestroyIcon).
HICON windows_icon_of(const IconImage& image);

// The same as a cursor whose hot spot is `hot_spot`, in the image's pixels (DestroyCursor).
HCURSOR windows_cursor_of(const IconImage& image, POINT hot_spot);

}  // namespace tavilune
