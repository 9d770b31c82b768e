#pragma once

#include "core/model/icon_handle.h"
#include "os/win32/windows_api.h"

namespace tavilune {

// The picture of a Windows icon as the core's image, `side` x `side` pixels: its own pixels
// when it has that size, otherwise fitted to it. Colours and alpha come from the icon's
// bitmaps: a 32-bit icon's alpha, else its mask (a pixel the mask marks is transparent). An
// empty handle when the icon's bitmaps cannot be read. The icon itself is left to the caller.
IconHandle icon_image_of(HICON icon, int side);

}  // namespace tavilune
