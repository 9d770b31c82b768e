#include "core/formats/ico_reader.h"

#include "core/formats/best_icon_image.h"

#include <algorithm>

namespace tavilune {
namespace {

// ICONDIR: reserved 0, type (1 icon, 2 cursor), entry count; then 16-byte entries whose last
// two fields are the image's byte size and file offset. The sizes and depths the entries
// state are often wrong (0 for 256, hot spots in cursors), so the images' own headers decide.
constexpr std::uint64_t directory_size = 6;
constexpr std::uint64_t entry_size = 16;

}  // namespace

std::vector<ByteView> ico_images(ByteView file) {
    const auto reserved = file.u16(0);
    const auto type = file.u16(2);
    const auto count = file.u16(4);
    if (!count || *reserved != 0 || (*type != 1 && *type != 2)) return {};

    std::vector<ByteView> images;
    for (std::uint64_t i = 0; i < std::min<std::uint64_t>(*count, max_images_per_icon); ++i) {
        const std::uint64_t entry = directory_size + i * entry_size;
        const auto size = file.u32(entry + 8);
        const auto offset = file.u32(entry + 12);
        if (!size || !offset) return {};
        if (const auto image = file.slice(*offset, *size)) images.push_back(*image);
    }
    return images;
}

IconHandle read_ico_icon(std::span<const std::uint8_t> file, int icon_number, int side) {
    if (icon_number != 0) return {};
    return best_icon_image(ico_images(ByteView(file)), side);
}

}  // namespace tavilune
