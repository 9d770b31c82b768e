#pragma once

#include "platform/icon_readers/byte_view.h"
#include "platform/icon_readers/pixels.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tavilune {

// How the colour rows of a device-independent bitmap are laid out.
struct DibFormat {
    int width = 0;
    int height = 0;
    int bits_per_pixel = 0;  // 1, 4, 8, 16, 24 or 32
    enum class RowOrder { bottom_up, top_down } row_order = RowOrder::bottom_up;
    std::vector<std::uint32_t> palette{};  // opaque 0xFFRRGGBB entries for 1, 4 and 8 bits
    // Red, green and blue masks for 16 and 32 bits; a 32-bit pixel without masks is BGRA.
    std::optional<std::array<std::uint32_t, 3>> masks{};
};

// Bytes of one row: rows are padded to four bytes.
std::uint64_t dib_stride(int width, int bits_per_pixel);

// The colour rows starting at `pixels_at`. 32-bit BGRA pixels keep their alpha byte; every
// other pixel is opaque; a palette index beyond the palette is black.
std::optional<Pixels> read_dib_pixels(ByteView bytes, std::uint64_t pixels_at, const DibFormat& format);

// `count` palette entries of `entry_size` bytes (blue, green, red[, unused]) at `at`.
std::optional<std::vector<std::uint32_t>> read_palette(ByteView bytes, std::uint64_t at, std::uint32_t count,
                                                       int entry_size);

}  // namespace tavilune
