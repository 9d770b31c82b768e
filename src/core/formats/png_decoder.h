#pragma once

#include "core/formats/byte_view.h"
#include "core/formats/pixels.h"

#include <optional>

namespace tavilune {

struct PngHeader {
    int width = 0;
    int height = 0;
    int bit_depth = 0;
    int colour_type = 0;
    int bits_per_pixel = 0;  // bit depth times channels
    bool interlaced = false;
};

bool is_png(ByteView bytes);

// The image header, when the image is one the readers take: at most max_icon_side in either
// direction, with image data that inflates to no more than a few MiB.
std::optional<PngHeader> read_png_header(ByteView bytes);

// Any colour type, bit depth and interlacing, as 8-bit ARGB with tRNS applied; refused
// unless read_png_header takes it and the whole image inflates (through zlib) and decodes.
std::optional<Pixels> decode_png(ByteView bytes);

}  // namespace tavilune
