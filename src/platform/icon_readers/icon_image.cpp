/*
 * Decodes one image from an icon's image list into ARGB pixels, or reports its size and depth
 * without decoding it. Data that starts with the PNG signature goes to the PNG decoder, and
 * anything else is read as an icon bitmap. For a bitmap, read_header checks the header and halves
 * its height. decode_dib then reads the palette and colour rows through the shared DIB helpers,
 * and masked looks up each pixel's AND-mask bit, which lies right after the colour rows.
 */
#include "platform/icon_readers/icon_image.h"

#include "platform/icon_readers/dib_pixels.h"
#include "platform/icon_readers/png_decoder.h"

#include <algorithm>

namespace tavilune {
namespace {

// Icon bitmaps start with a BITMAPINFOHEADER (or a later, longer version) whose height
// counts the colour rows and the AND-mask rows together; both are stored bottom up. The
// mask has one bit a pixel, set where the icon is transparent.
struct IconDibHeader {
    std::uint32_t header_size;
    int width;
    int height;
    int bits_per_pixel;
    // The number of four-byte colour entries after the header; it is 0 above 8 bits a pixel.
    std::uint32_t palette_size;
};

constexpr std::uint32_t bi_rgb = 0;

std::optional<IconDibHeader> read_header(ByteView image) {
    const auto header_size = image.u32(0);
    const auto width = image.u32(4);
    const auto height = image.u32(8);
    const auto bits = image.u16(14);
    const auto compression = image.u32(16);
    const auto colours_used = image.u32(32);
    // Only uncompressed bitmaps are taken, and header_size must be at least the 40 bytes of a
    // BITMAPINFOHEADER, whose field offsets these are.
    if (!header_size || !colours_used || *header_size < 40 || *compression != bi_rgb) return std::nullopt;
    const auto signed_width = static_cast<std::int32_t>(*width);
    // The stored height covers both the colour rows and the mask rows, so a 32 x 32 icon records
    // 64 and gives 32 here.
    const auto signed_height = static_cast<std::int32_t>(*height) / 2;
    if (signed_width <= 0 || signed_width > max_icon_side || signed_height <= 0 || signed_height > max_icon_side)
        return std::nullopt;
    if (*bits != 1 && *bits != 4 && *bits != 8 && *bits != 24 && *bits != 32) return std::nullopt;
    std::uint32_t palette_size = 0;
    if (*bits <= 8) {
        const std::uint32_t full = 1u << *bits;
        // A count of 0, or one not below 2^bits, means the full table: at 8 bits, 16 used gives 16
        // entries, and 0 used gives 256.
        palette_size = *colours_used != 0 && *colours_used < full ? *colours_used : full;
    }
    return IconDibHeader{*header_size, signed_width, signed_height, *bits, palette_size};
}

bool masked(ByteView image, std::uint64_t mask_at, const IconDibHeader& header, int x, int y) {
    const std::uint64_t stride = dib_stride(header.width, 1);
    // Rows are stored bottom up, so with height 32 the pixel row y = 0 reads stored row 31.
    const auto row = static_cast<std::uint64_t>(header.height - 1 - y);
    const auto byte = image.u8(mask_at + row * stride + static_cast<std::uint64_t>(x / 8));
    // The leftmost pixel of each byte is its high bit, so x = 10 tests bit 0x20 of byte 1. A byte
    // past the end of the data counts as unmasked.
    return byte && (*byte & (0x80 >> (x % 8))) != 0;
}

std::optional<Pixels> decode_dib(ByteView image) {
    const auto header = read_header(image);
    if (!header) return std::nullopt;
    DibFormat format{.width = header->width, .height = header->height, .bits_per_pixel = header->bits_per_pixel};
    if (header->palette_size > 0) {
        auto palette = read_palette(image, header->header_size, header->palette_size, 4);
        if (!palette) return std::nullopt;
        format.palette = std::move(*palette);
    }
    // A 40-byte header followed by 16 palette entries puts the colour rows at byte 104.
    const std::uint64_t pixels_at = header->header_size + 4ull * header->palette_size;
    auto pixels = read_dib_pixels(image, pixels_at, format);
    if (!pixels) return std::nullopt;

    const std::uint64_t mask_at =
        pixels_at + dib_stride(header->width, header->bits_per_pixel) * static_cast<std::uint64_t>(header->height);
    // A missing mask leaves the image opaque; 32-bit images with any alpha ignore it.
    const bool has_alpha = header->bits_per_pixel == 32 &&
                           std::any_of(pixels->argb.begin(), pixels->argb.end(), [](std::uint32_t p) { return p >> 24 != 0; });
    for (int y = 0; y < header->height; ++y)
        for (int x = 0; x < header->width; ++x) {
            std::uint32_t& pixel = pixels->argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(header->width) +
                                                static_cast<std::size_t>(x)];
            if (has_alpha) continue;
            // Without alpha, a set mask bit makes the pixel fully transparent (0), and every other
            // pixel gets alpha 0xFF.
            pixel = masked(image, mask_at, *header, x, y) ? 0 : pixel | 0xFF000000;
        }
    return pixels;
}

}  // namespace

std::optional<IconImageInfo> probe_icon_image(ByteView image) {
    if (is_png(image)) {
        const auto header = read_png_header(image);
        if (!header) return std::nullopt;
        return IconImageInfo{header->width, header->height, header->bits_per_pixel};
    }
    const auto header = read_header(image);
    if (!header) return std::nullopt;
    return IconImageInfo{header->width, header->height, header->bits_per_pixel};
}

std::optional<Pixels> decode_icon_image(ByteView image) {
    return is_png(image) ? decode_png(image) : decode_dib(image);
}

}  // namespace tavilune
