#pragma once

#include "core/model/icon_handle.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavilune {

// A decoded image of any size, 0xAARRGGBB (not premultiplied), rows top to bottom.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// Readers refuse images beyond this many pixels, which bounds what any file can make them
// allocate.
inline constexpr std::uint64_t max_decoded_pixels = 4096ull * 4096ull;

// The images of icon files and program resources, bitmaps and PNGs alike, are refused when
// wider or taller than this: the largest icons are 256 x 256, and the bound keeps what one
// image can make the readers inflate and decode to a few MiB.
inline constexpr std::int64_t max_icon_side = 1024;

// Files larger than this are not read for their icons: no icon is worth holding that much in
// memory.
inline constexpr std::size_t max_icon_file_size = 256ull * 1024 * 1024;

// Fits the image to `side` x `side`: each target pixel is the area-weighted average of the source
// pixels it covers (colours weighted by alpha), so the result is the same on every machine.
IconImage scale_to_icon(const Pixels& image, int side);

}  // namespace tavilune
