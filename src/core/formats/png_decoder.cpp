#include "core/formats/png_decoder.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

namespace tavilune {
namespace {

// A PNG is an 8-byte signature and chunks (big-endian length, 4-letter type, data, CRC);
// the first chunk is IHDR: width and height (32 bits each), bit depth, colour type,
// compression, filter and interlace method (a byte each). PLTE and tRNS come before the
// IDAT chunks, whose data together is one zlib stream: the image's rows, each led by a
// filter-type byte. An interlaced image stores its seven Adam7 passes one after another,
// each a smaller image of its own.
constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint64_t chunk_overhead = 12;

// The most that a PNG's image data may inflate to: four bytes for each pixel of the largest
// image taken, and room for the rows' filter bytes, which interlacing nearly doubles. Deeper
// images of that size are refused.
constexpr std::uint64_t max_inflated_bytes = 4 * max_icon_side * max_icon_side + 2 * max_icon_side;

enum ColourType { grey = 0, rgb = 2, indexed = 3, grey_alpha = 4, rgb_alpha = 6 };

int channels(int colour_type) {
    switch (colour_type) {
    case grey: return 1;
    case rgb: return 3;
    case indexed: return 1;
    case grey_alpha: return 2;
    case rgb_alpha: return 4;
    default: return 0;
    }
}

bool valid_depth(int colour_type, int depth) {
    switch (colour_type) {
    case grey: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case indexed: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case rgb:
    case grey_alpha:
    case rgb_alpha: return depth == 8 || depth == 16;
    default: return false;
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

std::span<const Pass> passes_of(const PngHeader& header) {
    return header.interlaced ? std::span<const Pass>(adam7) : std::span<const Pass>(whole_image);
}

std::uint64_t pass_length(std::uint64_t length, std::uint64_t start, std::uint64_t step) {
    return length > start ? (length - start + step - 1) / step : 0;
}

std::uint64_t row_bytes(const PngHeader& header, std::uint64_t columns) {
    return (columns * static_cast<std::uint64_t>(header.bits_per_pixel) + 7) / 8;
}

std::uint64_t inflated_size(const PngHeader& header) {
    std::uint64_t total = 0;
    for (const Pass& pass : passes_of(header)) {
        const std::uint64_t columns = pass_length(static_cast<std::uint64_t>(header.width), pass.x0, pass.dx);
        const std::uint64_t rows = pass_length(static_cast<std::uint64_t>(header.height), pass.y0, pass.dy);
        if (columns > 0) total += rows * (1 + row_bytes(header, columns));
    }
    return total;
}

bool chunk_is(ByteView bytes, std::uint64_t at, const char* type) {
    return bytes.contains(at + 4, 4) && std::memcmp(bytes.data() + at + 4, type, 4) == 0;
}

struct Chunks {
    std::vector<std::uint8_t> compressed;
    std::vector<std::uint32_t> palette;  // 0xFFRRGGBB
    std::optional<ByteView> transparency;
};

// The image data and the tables, up to IEND; nothing when a chunk runs past the end.
std::optional<Chunks> collect_chunks(ByteView bytes, std::uint64_t most_compressed) {
    Chunks chunks;
    std::uint64_t at = signature.size();
    while (!chunk_is(bytes, at, "IEND")) {
        const auto length = bytes.u32_big_endian(at);
        if (!length || !bytes.contains(at, *length + chunk_overhead)) return std::nullopt;
        const ByteView data = *bytes.slice(at + 8, *length);
        if (chunk_is(bytes, at, "IDAT")) {
            if (chunks.compressed.size() + data.size() > most_compressed) return std::nullopt;
            chunks.compressed.insert(chunks.compressed.end(), data.data(), data.data() + data.size());
        } else if (chunk_is(bytes, at, "PLTE")) {
            chunks.palette.clear();
            for (std::uint64_t i = 0; i + 3 <= data.size() && chunks.palette.size() < 256; i += 3)
                chunks.palette.push_back(0xFF000000u | static_cast<std::uint32_t>(data.data()[i]) << 16 |
                                         static_cast<std::uint32_t>(data.data()[i + 1]) << 8 | data.data()[i + 2]);
        } else if (chunk_is(bytes, at, "tRNS")) {
            chunks.transparency = data;
        }
        at += *length + chunk_overhead;
    }
    return chunks;
}

// The stream inflated into exactly `expected` bytes; nothing when it gives fewer or is broken.
std::optional<std::vector<std::uint8_t>> inflate_exactly(const std::vector<std::uint8_t>& compressed,
                                                         std::uint64_t expected) {
    std::vector<std::uint8_t> raw(expected);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = raw.data();
    stream.avail_out = static_cast<uInt>(raw.size());
    const int result = inflate(&stream, Z_FINISH);
    const bool complete = (result == Z_STREAM_END || result == Z_BUF_ERROR || result == Z_OK) && stream.avail_out == 0;
    inflateEnd(&stream);
    if (!complete) return std::nullopt;
    return raw;
}

int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes the filters of `rows` rows of `bytes_per_row` bytes (each led by its filter byte),
// in place.
bool unfilter(std::uint8_t* data, std::uint64_t rows, std::uint64_t bytes_per_row, std::uint64_t pixel_bytes) {
    const std::uint64_t stride = bytes_per_row + 1;
    for (std::uint64_t y = 0; y < rows; ++y) {
        std::uint8_t* row = data + y * stride + 1;
        const std::uint8_t* above = y > 0 ? row - stride : nullptr;
        const std::uint8_t filter = row[-1];
        for (std::uint64_t i = 0; i < bytes_per_row; ++i) {
            const int left = i >= pixel_bytes ? row[i - pixel_bytes] : 0;
            const int up = above ? above[i] : 0;
            const int up_left = above && i >= pixel_bytes ? above[i - pixel_bytes] : 0;
            int predicted = 0;
            switch (filter) {
            case 0: break;
            case 1: predicted = left; break;
            case 2: predicted = up; break;
            case 3: predicted = (left + up) / 2; break;
            case 4: predicted = paeth(left, up, up_left); break;
            default: return false;
            }
            row[i] = static_cast<std::uint8_t>(row[i] + predicted);
        }
    }
    return true;
}

// Sample `index` of a row, scaled to 8 bits, and its raw value for tRNS comparisons.
struct Sample {
    std::uint32_t value8;
    std::uint32_t raw;
};

Sample sample(const std::uint8_t* row, std::uint64_t index, int depth) {
    if (depth == 16) {
        const auto raw = static_cast<std::uint32_t>(row[index * 2] << 8 | row[index * 2 + 1]);
        return {raw >> 8, raw};
    }
    if (depth == 8) return {row[index], row[index]};
    const std::uint64_t bit = index * static_cast<std::uint64_t>(depth);
    const std::uint32_t raw = (row[bit / 8] >> (8 - depth - static_cast<int>(bit % 8))) & ((1u << depth) - 1);
    return {raw * 255 / ((1u << depth) - 1), raw};
}

// tRNS of a grey or RGB image: big-endian 16-bit samples; a value no sample can have when
// there is none.
std::uint32_t transparency_value(const std::optional<ByteView>& transparency, int offset) {
    const auto high = transparency ? transparency->u8(static_cast<std::uint64_t>(offset)) : std::nullopt;
    const auto low = transparency ? transparency->u8(static_cast<std::uint64_t>(offset) + 1) : std::nullopt;
    return high && low ? static_cast<std::uint32_t>(*high << 8 | *low) : 0x10000;
}

std::uint32_t pixel_at(const std::uint8_t* row, std::uint64_t x, const PngHeader& header, const Chunks& chunks) {
    const int depth = header.bit_depth;
    switch (header.colour_type) {
    case grey: {
        const Sample s = sample(row, x, depth);
        const std::uint32_t alpha = s.raw == transparency_value(chunks.transparency, 0) ? 0 : 0xFF;
        return alpha << 24 | s.value8 << 16 | s.value8 << 8 | s.value8;
    }
    case rgb: {
        const Sample r = sample(row, x * 3, depth);
        const Sample g = sample(row, x * 3 + 1, depth);
        const Sample b = sample(row, x * 3 + 2, depth);
        const bool keyed = r.raw == transparency_value(chunks.transparency, 0) &&
                           g.raw == transparency_value(chunks.transparency, 2) &&
                           b.raw == transparency_value(chunks.transparency, 4);
        return (keyed ? 0u : 0xFF000000u) | r.value8 << 16 | g.value8 << 8 | b.value8;
    }
    case indexed: {
        const std::uint32_t index = sample(row, x, depth).raw;
        if (index >= chunks.palette.size()) return 0xFF000000;
        const auto alpha = chunks.transparency ? chunks.transparency->u8(index) : std::nullopt;
        return (chunks.palette[index] & 0x00FFFFFF) | static_cast<std::uint32_t>(alpha.value_or(0xFF)) << 24;
    }
    case grey_alpha: {
        const std::uint32_t v = sample(row, x * 2, depth).value8;
        return sample(row, x * 2 + 1, depth).value8 << 24 | v << 16 | v << 8 | v;
    }
    default:
        return sample(row, x * 4 + 3, depth).value8 << 24 | sample(row, x * 4, depth).value8 << 16 |
               sample(row, x * 4 + 1, depth).value8 << 8 | sample(row, x * 4 + 2, depth).value8;
    }
}

}  // namespace

bool is_png(ByteView bytes) {
    return bytes.contains(0, signature.size()) && std::memcmp(bytes.data(), signature.data(), signature.size()) == 0;
}

std::optional<PngHeader> read_png_header(ByteView bytes) {
    const auto width = bytes.u32_big_endian(16);
    const auto height = bytes.u32_big_endian(20);
    const auto depth = bytes.u8(24);
    const auto colour_type = bytes.u8(25);
    const auto compression = bytes.u8(26);
    const auto filter = bytes.u8(27);
    const auto interlace = bytes.u8(28);
    if (!is_png(bytes) || bytes.u32_big_endian(8) != 13u || !chunk_is(bytes, 8, "IHDR") || !interlace)
        return std::nullopt;
    if (*width == 0 || *height == 0 || *width > max_icon_side || *height > max_icon_side) return std::nullopt;
    if (!valid_depth(*colour_type, *depth) || *compression != 0 || *filter != 0 || *interlace > 1) return std::nullopt;
    const PngHeader header{static_cast<int>(*width), static_cast<int>(*height), *depth, *colour_type,
                           *depth * channels(*colour_type), *interlace == 1};
    if (inflated_size(header) > max_inflated_bytes) return std::nullopt;
    return header;
}

std::optional<Pixels> decode_png(ByteView bytes) {
    const auto header = read_png_header(bytes);
    if (!header) return std::nullopt;
    const std::uint64_t expected = inflated_size(*header);
    // Deflate expands at most about 1032 times: more compressed data than that could fill
    // is no image of this size, and a stream this short cannot fill the rows.
    const auto chunks = collect_chunks(bytes, expected + 1024);
    if (!chunks || (header->colour_type == indexed && chunks->palette.empty())) return std::nullopt;
    if (expected > chunks->compressed.size() * 1032 + 1024) return std::nullopt;
    auto raw = inflate_exactly(chunks->compressed, expected);
    if (!raw) return std::nullopt;

    const auto width = static_cast<std::uint64_t>(header->width);
    const auto height = static_cast<std::uint64_t>(header->height);
    const std::uint64_t pixel_bytes = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(header->bits_per_pixel) / 8);
    Pixels image{header->width, header->height, std::vector<std::uint32_t>(width * height)};
    std::uint8_t* data = raw->data();
    for (const Pass& pass : passes_of(*header)) {
        const std::uint64_t columns = pass_length(width, pass.x0, pass.dx);
        const std::uint64_t rows = pass_length(height, pass.y0, pass.dy);
        if (columns == 0 || rows == 0) continue;
        const std::uint64_t bytes_per_row = row_bytes(*header, columns);
        if (!unfilter(data, rows, bytes_per_row, pixel_bytes)) return std::nullopt;
        for (std::uint64_t row = 0; row < rows; ++row) {
            const std::uint8_t* samples = data + row * (bytes_per_row + 1) + 1;
            const std::uint64_t y = pass.y0 + row * pass.dy;
            for (std::uint64_t column = 0; column < columns; ++column)
                image.argb[y * width + pass.x0 + column * pass.dx] = pixel_at(samples, column, *header, *chunks);
        }
        data += rows * (bytes_per_row + 1);
    }
    return image;
}

}  // namespace tavilune
