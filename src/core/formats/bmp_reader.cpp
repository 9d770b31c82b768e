#include "core/formats/bmp_reader.h"

#include "core/formats/byte_view.h"
#include "core/formats/dib_pixels.h"

namespace tavilune {
namespace {

// BITMAPFILEHEADER: "BM", file size, reserved, offset of the pixels (at 10). Then either a
// 12-byte BITMAPCOREHEADER (16-bit width and height, 3-byte palette entries) or a
// BITMAPINFOHEADER of 40 bytes or more (signed height: negative means top down; colour
// masks after the 40 bytes for BI_BITFIELDS). Compressed bitmaps (RLE, JPEG, PNG) are refused.
constexpr std::uint64_t info_at = 14;
constexpr std::uint32_t core_header_size = 12;
constexpr std::uint32_t info_header_size = 40;

std::optional<DibFormat> read_core_header(ByteView bytes) {
    const auto width = bytes.u16(info_at + 4);
    const auto height = bytes.u16(info_at + 6);
    const auto bits = bytes.u16(info_at + 10);
    if (!width || !height || !bits) return std::nullopt;
    DibFormat format{.width = *width, .height = *height, .bits_per_pixel = *bits};
    if (*bits <= 8) {
        auto palette = read_palette(bytes, info_at + core_header_size, 1u << *bits, 3);
        if (!palette) return std::nullopt;
        format.palette = std::move(*palette);
    }
    return format;
}

std::optional<DibFormat> read_info_header(ByteView bytes) {
    const auto header = read_dib_info_header(bytes, info_at);
    if (!header) return std::nullopt;
    const int bits = header->bits_per_pixel;
    std::uint64_t palette_at = info_at + header->size;
    std::optional<std::array<std::uint32_t, 3>> masks;
    if (header->compression == dib_bitfields && (bits == 16 || bits == 32)) {
        // A 40-byte header is followed by the masks; longer headers hold them at the same place.
        const auto red = bytes.u32(info_at + 40);
        const auto green = bytes.u32(info_at + 44);
        const auto blue = bytes.u32(info_at + 48);
        if (!red || !green || !blue) return std::nullopt;
        masks = std::array<std::uint32_t, 3>{*red, *green, *blue};
        if (header->size == info_header_size) palette_at += 12;
    } else if (header->compression != dib_uncompressed) {
        return std::nullopt;
    }
    auto format = dib_format(bytes, *header, palette_at);
    if (format) format->masks = masks;
    return format;
}

}  // namespace

IconHandle read_bmp_icon(std::span<const std::uint8_t> file, int icon_number, int side) {
    if (icon_number != 0) return {};
    const ByteView bytes(file);
    const auto magic = bytes.u16(0);
    const auto pixels_at = bytes.u32(10);
    const auto header_size = bytes.u32(info_at);
    if (!magic || *magic != 0x4D42 || !pixels_at || !header_size) return {};

    const auto format = *header_size == core_header_size ? read_core_header(bytes) : read_info_header(bytes);
    if (!format) return {};

    auto pixels = read_dib_pixels(bytes, *pixels_at, *format);
    if (!pixels) return {};
    for (std::uint32_t& pixel : pixels->argb) pixel |= 0xFF000000;
    return std::make_shared<const IconImage>(scale_to_icon(*pixels, side));
}

}  // namespace tavilune
