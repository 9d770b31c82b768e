#pragma once

#include "os/win32/windows_api.h"

namespace tavilune {

// The core's rings of the classic raised dialog frame, at `scale` device pixels to a pixel,
// around the outside of a window of `width` x `height` device pixels, drawn on `dc`.
void paint_window_frame(HDC dc, int width, int height, double scale);

// How wide the frame is in device pixels at `scale`.
int frame_device_width(double scale);

}  // namespace tavilune
