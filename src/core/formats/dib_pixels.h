#pragma once

#include "core/formats/byte_view.h"
#include "core/formats/pixels.h"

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

// A BITMAPINFOHEADER, or a later, longer version: its size, width, height, planes, bits
// per pixel (at 14), compression (at 16), and the number of palette colours used (at 32,
// 0 meaning all).
struct DibInfoHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;  // as stored: negative means top down
    int bits_per_pixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t palette_count = 0;  // colours in the palette that follows: up to 2^bits, 0 above 8 bits
};

inline constexpr std::uint32_t dib_uncompressed = 0;  // BI_RGB
inline constexpr std::uint32_t dib_bitfields = 3;     // BI_BITFIELDS: colour masks follow 40-byte headers

// The header at `at`; nothing when it is cut short or shorter than 40 bytes.
std::optional<DibInfoHeader> read_dib_info_header(ByteView bytes, std::uint64_t at);

// The layout that `header` describes, with its palette of 4-byte entries read from
// `palette_at`; no colour masks.
std::optional<DibFormat> dib_format(ByteView bytes, const DibInfoHeader& header, std::uint64_t palette_at);

// Bytes of one row: rows are padded to four bytes.
std::uint64_t dib_stride(int width, int bits_per_pixel);

// The colour rows starting at `pixels_at`. 32-bit BGRA pixels keep their alpha byte; every
// other pixel is opaque; a palette index beyond the palette is black.
std::optional<Pixels> read_dib_pixels(ByteView bytes, std::uint64_t pixels_at, const DibFormat& format);

// `count` palette entries of `entry_size` bytes (blue, green, red[, unused]) at `at`.
std::optional<std::vector<std::uint32_t>> read_palette(ByteView bytes, std::uint64_t at, std::uint32_t count,
                                                       int entry_size);

}  // namespace tavilune
