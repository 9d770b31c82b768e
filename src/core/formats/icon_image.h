#pragma once

#include "core/formats/byte_view.h"
#include "core/formats/pixels.h"

#include <cstdint>
#include <optional>

namespace tavilune {

// What an icon image says about itself, for choosing among the images of one icon.
struct IconImageInfo {
    int width = 0;
    int height = 0;
    int bits_per_pixel = 0;

    std::int64_t area() const { return std::int64_t{width} * height; }
};

// One image of an icon as stored in .ico files and RT_ICON resources: a bitmap with its AND
// mask (1, 4, 8, 24 or 32 bits, uncompressed), or a PNG.
std::optional<IconImageInfo> probe_icon_image(ByteView image);
std::optional<Pixels> decode_icon_image(ByteView image);

}  // namespace tavilune
