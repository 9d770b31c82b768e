#include "platform/icon_readers/png_decoder.h"

#include <spng.h>

#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace tavilune {
namespace {

// A PNG is an 8-byte signature and chunks (big-endian length, 4-letter type, data, CRC);
// the first chunk is IHDR: width and height (32 bits each), bit depth, colour type,
// compression, filter and interlace method (a byte each). The image data inflates to the
// image's rows, each led by a filter-type byte; an interlaced image stores its seven
// Adam7 passes one after another, each a smaller image of its own.
constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The most that a PNG's image data may inflate to: four bytes for each pixel of the largest
// image taken, and room for the rows' filter bytes, which interlacing nearly doubles. Deeper
// images of that size are refused.
constexpr std::uint64_t max_inflated_bytes = 4 * max_icon_side * max_icon_side + 2 * max_icon_side;

// Ancillary chunks (text, colour profiles, ...) that icons never need may take this much
// memory, each and in all, inflated text included.
constexpr std::size_t max_ancillary_bytes = 1 << 20;

int channels(int colour_type) {
    switch (colour_type) {
    case 0: return 1;  // grey
    case 2: return 3;  // RGB
    case 3: return 1;  // palette index
    case 4: return 2;  // grey, alpha
    case 6: return 4;  // RGBA
    default: return 0;
    }
}

// The pixels of a pass: every dx-th column from x0, in every dy-th row from y0.
struct Pass {
    std::uint64_t x0;
    std::uint64_t y0;
    std::uint64_t dx;
    std::uint64_t dy;
};

constexpr std::array<Pass, 1> whole_image{{{0, 0, 1, 1}}};
constexpr std::array<Pass, 7> adam7{{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2},
                                     {0, 1, 1, 2}}};

std::uint64_t pass_length(std::uint64_t length, std::uint64_t start, std::uint64_t step) {
    return length > start ? (length - start + step - 1) / step : 0;
}

std::uint64_t inflated_size(const PngHeader& header) {
    const auto width = static_cast<std::uint64_t>(header.width);
    const auto height = static_cast<std::uint64_t>(header.height);
    const std::span<const Pass> passes = header.interlaced ? std::span<const Pass>(adam7) : whole_image;
    std::uint64_t total = 0;
    for (const Pass& pass : passes) {
        const std::uint64_t columns = pass_length(width, pass.x0, pass.dx);
        const std::uint64_t rows = pass_length(height, pass.y0, pass.dy);
        if (columns > 0) total += rows * (1 + (columns * static_cast<std::uint64_t>(header.bits_per_pixel) + 7) / 8);
    }
    return total;
}

using PngContext = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

}  // namespace

bool is_png(ByteView bytes) {
    return bytes.contains(0, signature.size()) && std::memcmp(bytes.data(), signature.data(), signature.size()) == 0;
}

std::optional<PngHeader> read_png_header(ByteView bytes) {
    const auto length = bytes.u32_big_endian(8);
    const auto type = bytes.u32_big_endian(12);
    const auto width = bytes.u32_big_endian(16);
    const auto height = bytes.u32_big_endian(20);
    const auto depth = bytes.u8(24);
    const auto colour_type = bytes.u8(25);
    const auto interlace = bytes.u8(28);
    if (!is_png(bytes) || length != 13u || type != 0x49484452u /* IHDR */ || !interlace) return std::nullopt;
    if (*width == 0 || *height == 0 || *width > max_icon_side || *height > max_icon_side || *interlace > 1)
        return std::nullopt;
    const PngHeader header{static_cast<int>(*width), static_cast<int>(*height), *depth * channels(*colour_type),
                           *interlace == 1};
    if (header.bits_per_pixel == 0 || inflated_size(header) > max_inflated_bytes) return std::nullopt;
    return header;
}

std::optional<Pixels> decode_png(ByteView bytes) {
    const auto header = read_png_header(bytes);
    if (!header) return std::nullopt;
    const PngContext png(spng_ctx_new(0), spng_ctx_free);
    if (!png) return std::nullopt;
    const auto width = static_cast<std::size_t>(header->width);
    const auto height = static_cast<std::size_t>(header->height);
    std::vector<std::uint8_t> rgba(width * height * 4);
    // The library keeps to the same bounds, should it read the header otherwise.
    if (spng_set_image_limits(png.get(), max_icon_side, max_icon_side) != 0 ||
        spng_set_chunk_limits(png.get(), max_ancillary_bytes, max_ancillary_bytes) != 0 ||
        spng_set_png_buffer(png.get(), bytes.data(), bytes.size()) != 0 ||
        spng_decode_image(png.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0)
        return std::nullopt;

    Pixels image{header->width, header->height, std::vector<std::uint32_t>(width * height)};
    for (std::size_t i = 0; i < image.argb.size(); ++i) {
        const std::uint8_t* p = rgba.data() + i * 4;
        image.argb[i] = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
                        static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
    return image;
}

}  // namespace tavilune
