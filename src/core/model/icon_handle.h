#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavilune {

// An icon image of `side` x `side` pixels, one 0xAARRGGBB word a pixel (not premultiplied),
// rows top to bottom. Whatever its side, it covers a square of `logical_size` logical pixels:
// a side of 64 draws it sharp on a screen of two device pixels per logical one.
struct IconImage {
    static constexpr int logical_size = 32;

    explicit IconImage(int side = logical_size)
        : side(side), argb(static_cast<std::size_t>(side) * static_cast<std::size_t>(side)) {}

    int side;
    std::vector<std::uint32_t> argb;

    std::uint32_t pixel(int x, int y) const { return argb[static_cast<std::size_t>(y * side + x)]; }
    std::uint32_t& pixel(int x, int y) { return argb[static_cast<std::size_t>(y * side + x)]; }
    // Paints the box of `width` x `height` pixels whose top-left pixel is (left, top).
    void fill(int left, int top, int width, int height, std::uint32_t colour) {
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x) pixel(x, y) = colour;
    }
};

// Blocky art drawn on the 32-pixel grid, each pixel widened to the pixels it covers at
// `side`: its edges stay hard at any scale.
inline IconImage enlarged(const IconImage& art, int side) {
    IconImage image(side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) image.pixel(x, y) = art.pixel(x * art.side / side, y * art.side / side);
    return image;
}

// The side in device pixels of an icon drawn at `device_pixel_ratio` device pixels per
// logical pixel.
inline int icon_side_for(double device_pixel_ratio) {
    const double ratio = std::isfinite(device_pixel_ratio) ? std::clamp(device_pixel_ratio, 1.0, 8.0) : 1.0;
    return static_cast<int>(std::lround(IconImage::logical_size * ratio));
}

// An extracted icon. Shared, so it stays valid for as long as a slot, a dialog or a
// drawing holds it; an empty handle means "no icon".
using IconHandle = std::shared_ptr<const IconImage>;

}  // namespace tavilune
