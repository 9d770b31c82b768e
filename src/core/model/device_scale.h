#pragma once

namespace tavilune {

// A screen of `scale` device pixels to each pixel of the bar's drawing, which is laid out in
// pixels of 96 dpi: 1.5 at 144 dpi, 2 at 192. Pixel x covers the device pixels from
// device_edge(x) up to device_edge(x + 1) - 1, so that shapes that meet in pixels meet on the
// screen too, without a gap or an overlap, at any scale.
int device_edge(int pixel, double scale);

// The scale of a screen of `dpi` dots per inch.
inline double scale_of_dpi(unsigned dpi) { return dpi / 96.0; }

// The pixel that device pixel `device` belongs to.
int pixel_at_device(int device, double scale);

}  // namespace tavilune
