#include "platform/icon_readers/png_decoder.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tavilune {
namespace {

// A PNG is an 8-byte signature and chunks: a big-endian length, a 4-letter type, the data
// and a CRC. IHDR comes first; PLTE and tRNS precede the IDAT chunks, whose concatenated
// data is one zlib stream of filtered rows, each row led by its filter-type byte.
constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint64_t chunk_overhead = 12;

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

bool chunk_is(ByteView bytes, std::uint64_t at, const char* type) {
    return bytes.contains(at + 4, 4) && std::memcmp(bytes.data() + at + 4, type, 4) == 0;
}

struct Chunks {
    std::vector<std::uint8_t> compressed;
    std::vector<std::uint32_t> palette;  // 0xAARRGGBB, alpha from tRNS
    std::optional<ByteView> transparency;
};

std::optional<Chunks> collect_chunks(ByteView bytes) {
    Chunks chunks;
    std::uint64_t at = signature.size();
    while (!chunk_is(bytes, at, "IEND")) {
        const auto length = bytes.u32_big_endian(at);
        if (!length) return std::nullopt;
        const auto data = bytes.slice(at + 8, *length);
        if (!data || !bytes.contains(at, *length + chunk_overhead)) return std::nullopt;
        if (chunk_is(bytes, at, "IDAT")) {
            chunks.compressed.insert(chunks.compressed.end(), data->data(), data->data() + data->size());
        } else if (chunk_is(bytes, at, "PLTE")) {
            chunks.palette.clear();
            for (std::uint64_t i = 0; i + 3 <= data->size() && chunks.palette.size() < 256; i += 3)
                chunks.palette.push_back(0xFF000000 | static_cast<std::uint32_t>(data->data()[i] << 16 |
                                                                                 data->data()[i + 1] << 8 |
                                                                                 data->data()[i + 2]));
        } else if (chunk_is(bytes, at, "tRNS")) {
            chunks.transparency = data;
        }
        at += *length + chunk_overhead;
    }
    return chunks;
}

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

bool unfilter(std::vector<std::uint8_t>& raw, std::uint64_t height, std::uint64_t row_bytes, std::uint64_t pixel_bytes) {
    const std::uint64_t stride = row_bytes + 1;
    for (std::uint64_t y = 0; y < height; ++y) {
        std::uint8_t* row = raw.data() + y * stride + 1;
        const std::uint8_t* above = y > 0 ? raw.data() + (y - 1) * stride + 1 : nullptr;
        const std::uint8_t filter = row[-1];
        for (std::uint64_t i = 0; i < row_bytes; ++i) {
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
        const std::uint32_t raw = static_cast<std::uint32_t>(row[index * 2] << 8 | row[index * 2 + 1]);
        return {raw >> 8, raw};
    }
    if (depth == 8) return {row[index], row[index]};
    const std::uint64_t bit = index * static_cast<std::uint64_t>(depth);
    const std::uint32_t raw = (row[bit / 8] >> (8 - depth - static_cast<int>(bit % 8))) & ((1u << depth) - 1);
    return {raw * 255 / ((1u << depth) - 1), raw};
}

std::uint32_t transparency_value(const std::optional<ByteView>& transparency, int offset) {
    const auto value = transparency ? transparency->u16(static_cast<std::uint64_t>(offset)) : std::nullopt;
    // tRNS stores big-endian 16-bit samples.
    return value ? static_cast<std::uint32_t>((*value & 0xFF) << 8 | *value >> 8) : 0x10000;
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
    if (!is_png(bytes) || !chunk_is(bytes, 8, "IHDR") || bytes.u32_big_endian(8) != 13u) return std::nullopt;
    const auto width = bytes.u32_big_endian(16);
    const auto height = bytes.u32_big_endian(20);
    const auto depth = bytes.u8(24);
    const auto colour_type = bytes.u8(25);
    const auto interlace = bytes.u8(28);
    if (!width || !height || !depth || !colour_type || !interlace) return std::nullopt;
    if (*width == 0 || *height == 0 || static_cast<std::uint64_t>(*width) * *height > max_decoded_pixels) return std::nullopt;
    if (!valid_depth(*colour_type, *depth) || *interlace != 0) return std::nullopt;
    return PngHeader{static_cast<int>(*width), static_cast<int>(*height), *depth, *colour_type,
                     *depth * channels(*colour_type)};
}

std::optional<Pixels> decode_png(ByteView bytes) {
    const auto header = read_png_header(bytes);
    if (!header) return std::nullopt;
    const auto chunks = collect_chunks(bytes);
    if (!chunks || (header->colour_type == indexed && chunks->palette.empty())) return std::nullopt;

    const auto width = static_cast<std::uint64_t>(header->width);
    const auto height = static_cast<std::uint64_t>(header->height);
    const std::uint64_t row_bytes = (width * static_cast<std::uint64_t>(header->bits_per_pixel) + 7) / 8;
    const std::uint64_t pixel_bytes = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(header->bits_per_pixel) / 8);
    // Deflate expands at most about 1032 times, so a stream this short cannot fill the rows.
    if ((row_bytes + 1) * height > chunks->compressed.size() * 1032 + 1024) return std::nullopt;
    auto raw = inflate_exactly(chunks->compressed, (row_bytes + 1) * height);
    if (!raw || !unfilter(*raw, height, row_bytes, pixel_bytes)) return std::nullopt;

    Pixels image{header->width, header->height, std::vector<std::uint32_t>(width * height)};
    for (std::uint64_t y = 0; y < height; ++y) {
        const std::uint8_t* row = raw->data() + y * (row_bytes + 1) + 1;
        for (std::uint64_t x = 0; x < width; ++x) image.argb[y * width + x] = pixel_at(row, x, *header, *chunks);
    }
    return image;
}

}  // namespace tavilune
