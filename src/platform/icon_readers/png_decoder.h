#pragma once

#include "platform/icon_readers/byte_view.h"
#include "platform/icon_readers/pixels.h"

#include <optional>

namespace tavilune {

struct PngHeader {
    int width = 0;
    int height = 0;
    int bit_depth = 0;
    int colour_type = 0;
    int bits_per_pixel = 0;  // bit depth times channels
};

bool is_png(ByteView bytes);
std::optional<PngHeader> read_png_header(ByteView bytes);

// Non-interlaced PNG of every colour type and bit depth; the IDAT stream is inflated by
// zlib into a buffer of exactly the size the header promises.
std::optional<Pixels> decode_png(ByteView bytes);

}  // namespace tavilune
