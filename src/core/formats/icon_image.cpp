#include "core/formats/icon_image.h"

#include "core/formats/dib_pixels.h"
#include "core/formats/png_decoder.h"

#include <algorithm>

namespace tavilune {
namespace {

// Icon bitmaps start with a BITMAPINFOHEADER (or a later, longer version) whose height
// counts the colour rows and the AND-mask rows together; both are stored bottom up. The
// mask has one bit a pixel, set where the icon is transparent. The header that this
// returns counts the colour rows only.
std::optional<DibInfoHeader> read_icon_header(ByteView image) {
    auto header = read_dib_info_header(image, 0);
    if (!header || header->compression != dib_uncompressed) return std::nullopt;
    header->height /= 2;
    if (header->width <= 0 || header->width > max_icon_side || header->height <= 0 || header->height > max_icon_side)
        return std::nullopt;
    const int bits = header->bits_per_pixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    return header;
}

bool masked(ByteView image, std::uint64_t mask_at, const DibInfoHeader& header, int x, int y) {
    const std::uint64_t stride = dib_stride(header.width, 1);
    const auto row = static_cast<std::uint64_t>(header.height - 1 - y);
    const auto byte = image.u8(mask_at + row * stride + static_cast<std::uint64_t>(x / 8));
    return byte && (*byte & (0x80 >> (x % 8))) != 0;
}

std::optional<Pixels> decode_dib(ByteView image) {
    const auto header = read_icon_header(image);
    if (!header) return std::nullopt;
    const auto format = dib_format(image, *header, header->size);
    if (!format) return std::nullopt;
    const std::uint64_t pixels_at = header->size + 4ull * header->palette_count;
    auto pixels = read_dib_pixels(image, pixels_at, *format);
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
    const auto header = read_icon_header(image);
    if (!header) return std::nullopt;
    return IconImageInfo{header->width, header->height, header->bits_per_pixel};
}

std::optional<Pixels> decode_icon_image(ByteView image) {
    return is_png(image) ? decode_png(image) : decode_dib(image);
}

}  // namespace tavilune
