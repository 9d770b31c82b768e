// Writes the Windows program's icon file from the core's picture of the program icon, at the
// sizes Windows asks for at 100 % to 200 % (16 to 64 pixels, and 256 for large views):
//     write_program_icon ICO
// The icon file is kept in the sources (resources/windows/tavilune.ico), since the Windows
// build cannot run a program of the machine it builds on; a core test checks that it still
// shows the core's picture.
#include "core/icons/program_icon.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::array<int, 8> sides{16, 20, 24, 32, 40, 48, 64, 256};

void put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}
void put32_big(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A 32-bit bitmap image as icon files hold it: the header with twice the height, the pixels
// bottom row first, then the AND mask, whose set bits mark the transparent pixels.
Bytes bitmap_image(const tavilune::IconImage& icon) {
    const int side = icon.side;
    Bytes out;
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(side));
    put32(out, static_cast<std::uint32_t>(2 * side));
    put16(out, 1);
    put16(out, 32);
    for (int i = 0; i < 6; ++i) put32(out, 0);
    for (int y = side - 1; y >= 0; --y)
        for (int x = 0; x < side; ++x) put32(out, icon.pixel(x, y));
    const int stride = ((side + 31) / 32) * 4;
    for (int y = side - 1; y >= 0; --y) {
        Bytes row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < side; ++x)
            if ((icon.pixel(x, y) >> 24) == 0) row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

void put_chunk(Bytes& out, const char* type, const Bytes& data) {
    put32_big(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32_big(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A PNG image, as icon files hold their 256-pixel images.
Bytes png_image(const tavilune::IconImage& icon) {
    const int side = icon.side;
    Bytes raw;
    for (int y = 0; y < side; ++y) {
        raw.push_back(0);
        for (int x = 0; x < side; ++x) {
            const std::uint32_t pixel = icon.pixel(x, y);
            for (const int shift : {16, 8, 0, 24}) raw.push_back(static_cast<std::uint8_t>(pixel >> shift));
        }
    }
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packed_size);
    compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    packed.resize(packed_size);

    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32_big(header, static_cast<std::uint32_t>(side));
    put32_big(header, static_cast<std::uint32_t>(side));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    put_chunk(out, "IHDR", header);
    put_chunk(out, "IDAT", packed);
    put_chunk(out, "IEND", {});
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_program_icon ICO\n");
        return 2;
    }
    std::vector<Bytes> images;
    for (const int side : sides) {
        const tavilune::IconImage icon = tavilune::program_icon(side);
        images.push_back(side >= 256 ? png_image(icon) : bitmap_image(icon));
    }
    Bytes file;
    put16(file, 0);
    put16(file, 1);
    put16(file, static_cast<unsigned>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int side = sides[i];
        file.push_back(static_cast<std::uint8_t>(side >= 256 ? 0 : side));
        file.push_back(static_cast<std::uint8_t>(side >= 256 ? 0 : side));
        file.push_back(0);
        file.push_back(0);
        put16(file, 1);
        put16(file, 32);
        put32(file, static_cast<std::uint32_t>(images[i].size()));
        put32(file, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const Bytes& image : images) file.insert(file.end(), image.begin(), image.end());
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return out.good() ? 0 : 1;
}
