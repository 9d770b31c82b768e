/*
 * Maps pixels to device pixels and back by rounding each pixel's edge.
 */
#include "core/model/device_scale.h"

#include <cmath>

namespace tavilune {

int device_edge(int pixel, double scale) { return static_cast<int>(std::lround(pixel * scale)); }

int pixel_at_device(int device, double scale) {
    // A zero, negative or NaN scale maps one to one.
    if (!(scale > 0)) return device;
    // Estimate, then step until device_edge(pixel) <= device < device_edge(pixel + 1). At scale
    // 1.5, device 2 gives pixel 1.
    int pixel = static_cast<int>(std::floor((device + 0.5) / scale));
    while (device_edge(pixel, scale) > device) --pixel;
    while (device_edge(pixel + 1, scale) <= device) ++pixel;
    return pixel;
}

}  // namespace tavilune
