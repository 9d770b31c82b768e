#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace tavilune {

// A 32 x 32 icon, one 0xAARRGGBB word a pixel (not premultiplied), rows top to bottom.
struct IconImage {
    static constexpr int size = 32;
    std::array<std::uint32_t, size * size> argb{};

    std::uint32_t pixel(int x, int y) const { return argb[static_cast<std::size_t>(y * size + x)]; }
    std::uint32_t& pixel(int x, int y) { return argb[static_cast<std::size_t>(y * size + x)]; }
    // Paints the box of `width` x `height` pixels whose top-left pixel is (left, top).
    void fill(int left, int top, int width, int height, std::uint32_t colour) {
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x) pixel(x, y) = colour;
    }
};

// An extracted icon. Shared, so it stays valid for as long as a slot, a dialog or a
// drawing holds it; an empty handle means "no icon".
using IconHandle = std::shared_ptr<const IconImage>;

}  // namespace tavilune
