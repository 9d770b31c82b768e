/*
 * Decodes the uncompressed colour rows of device-independent bitmaps into 0xAARRGGBB pixels.
 * read_dib_info_header and dib_format turn a stored header into a DibFormat, and read_palette
 * supplies its colour table. read_dib_pixels checks the whole pixel area once, then reads each
 * pixel through read_pixel, which chooses a palette lookup, masks or plain bytes by depth.
 * dib_format leaves the masks empty, so callers set them after it returns.
 */
#include "core/formats/dib_pixels.h"

#include <bit>
#include <limits>

namespace tavilune {
namespace {

std::uint32_t channel(std::uint32_t value, std::uint32_t mask) {
    if (mask == 0) return 0;
    // The channel is scaled from its own range to 0..255, rounded. Mask 0x7C00 gives shift 10 and
    // maximum 31, so a field of 16 becomes (16 * 255 + 15) / 31 = 132 and a field of 31 becomes
    // 255.
    const int shift = std::countr_zero(mask);
    const std::uint32_t maximum = mask >> shift;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>((value & mask) >> shift) * 255 + maximum / 2) /
                                      maximum) & 0xFF;
}

std::uint32_t masked_pixel(std::uint32_t value, const std::array<std::uint32_t, 3>& masks) {
    return 0xFF000000 | channel(value, masks[0]) << 16 | channel(value, masks[1]) << 8 | channel(value, masks[2]);
}

constexpr std::array<std::uint32_t, 3> rgb555_masks{0x7C00, 0x03E0, 0x001F};

std::uint32_t read_pixel(const std::uint8_t* row, int x, const DibFormat& format) {
    const int bits = format.bits_per_pixel;
    if (bits <= 8) {
        // Sub-byte pixels are packed from the high bits down. At 4 bits, x = 3 is bit 12, so the
        // pixel is in byte 1 with shift 8 - 4 - 4 = 0, its low nibble.
        const int bit = x * bits;
        const int shift = 8 - bits - bit % 8;
        const std::size_t index = (row[bit / 8] >> shift) & ((1u << bits) - 1);
        return index < format.palette.size() ? format.palette[index] : 0xFF000000;
    }
    const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * (bits / 8);
    switch (bits) {
    // Without masks, 16-bit pixels are read as 5-5-5 RGB.
    case 16: return masked_pixel(static_cast<std::uint32_t>(p[0] | p[1] << 8), format.masks.value_or(rgb555_masks));
    case 24: return 0xFF000000 | static_cast<std::uint32_t>(p[2] << 16 | p[1] << 8 | p[0]);
    default: {
        const std::uint32_t value = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                    static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        return format.masks ? masked_pixel(value, *format.masks) : value;
    }
    }
}

bool supported_depth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

}  // namespace

std::optional<DibInfoHeader> read_dib_info_header(ByteView bytes, std::uint64_t at) {
    const auto size = bytes.u32(at);
    const auto width = bytes.u32(at + 4);
    const auto height = bytes.u32(at + 8);
    const auto bits = bytes.u16(at + 14);
    const auto compression = bytes.u32(at + 16);
    const auto colours_used = bytes.u32(at + 32);
    // colours_used lies at the highest offset, so it is present only when every field before it
    // is; checking it alone covers all of them.
    if (!colours_used || *size < 40) return std::nullopt;
    std::uint32_t palette_count = 0;
    if (*bits <= 8) {
        const std::uint32_t full = 1u << *bits;
        // At 8 bits, a count of 16 gives 16 entries, while 0 or any count from 256 up gives all
        // 256.
        palette_count = *colours_used != 0 && *colours_used < full ? *colours_used : full;
    }
    return DibInfoHeader{*size, static_cast<std::int32_t>(*width), static_cast<std::int32_t>(*height), *bits,
                         *compression, palette_count};
}

std::optional<DibFormat> dib_format(ByteView bytes, const DibInfoHeader& header, std::uint64_t palette_at) {
    // The most negative height cannot be negated for a top-down bitmap, so it is refused.
    if (header.height == std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    const bool top_down = header.height < 0;
    DibFormat format{.width = header.width,
                     .height = top_down ? -header.height : header.height,
                     .bits_per_pixel = header.bits_per_pixel,
                     .row_order = top_down ? DibFormat::RowOrder::top_down : DibFormat::RowOrder::bottom_up};
    if (header.palette_count > 0) {
        auto palette = read_palette(bytes, palette_at, header.palette_count, 4);
        if (!palette) return std::nullopt;
        format.palette = std::move(*palette);
    }
    return format;
}

std::uint64_t dib_stride(int width, int bits_per_pixel) {
    // Bits are rounded up to whole 32-bit words. Width 5 at 24 bits is 120 bits, and (120 + 31) /
    // 32 = 4 words, which is 16 bytes.
    return (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bits_per_pixel) + 31) / 32 * 4;
}

std::optional<Pixels> read_dib_pixels(ByteView bytes, std::uint64_t pixels_at, const DibFormat& format) {
    if (format.width <= 0 || format.height <= 0 || !supported_depth(format.bits_per_pixel)) return std::nullopt;
    const auto width = static_cast<std::uint64_t>(format.width);
    const auto height = static_cast<std::uint64_t>(format.height);
    if (width * height > max_decoded_pixels) return std::nullopt;
    const std::uint64_t stride = dib_stride(format.width, format.bits_per_pixel);
    // This single check covers every row read below, so read_pixel indexes raw pointers with no
    // further checks.
    if (!bytes.contains(pixels_at, stride * height)) return std::nullopt;

    Pixels image{format.width, format.height, std::vector<std::uint32_t>(width * height)};
    for (std::uint64_t y = 0; y < height; ++y) {
        // Output row 0 is the top of the image; a bottom-up bitmap stores it last, at height - 1.
        const std::uint64_t stored_row = format.row_order == DibFormat::RowOrder::bottom_up ? height - 1 - y : y;
        const std::uint8_t* row = bytes.data() + pixels_at + stored_row * stride;
        for (int x = 0; x < format.width; ++x) image.argb[y * width + static_cast<std::uint64_t>(x)] = read_pixel(row, x, format);
    }
    return image;
}

std::optional<std::vector<std::uint32_t>> read_palette(ByteView bytes, std::uint64_t at, std::uint32_t count,
                                                       int entry_size) {
    if (!bytes.contains(at, static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(entry_size)))
        return std::nullopt;
    std::vector<std::uint32_t> palette(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = bytes.data() + at + static_cast<std::uint64_t>(i) * static_cast<std::uint64_t>(entry_size);
        // Entries are stored blue, green, red, so bytes 2, 1 and 0 become red, green and blue. Any
        // fourth byte is ignored, and alpha is set opaque.
        palette[i] = 0xFF000000 | static_cast<std::uint32_t>(entry[2] << 16 | entry[1] << 8 | entry[0]);
    }
    return palette;
}

}  // namespace tavilune
