#include "platform/icon_readers/ico_reader.h"

#include "platform/icon_readers/best_icon_image.h"

#include <algorithm>

namespace tavilune {
namespace {

// ICONDIR: reserved 0, type (1 icon, 2 cursor), entry count; then 16-byte entries whose last
// two fields are the image's byte size and file offset. The sizes and depths the entries
// state are often wrong (0 for 256, hot spots in cursors), so the images' own headers decide.
constexpr std::uint64_t directory_size = 6;
constexpr std::uint64_t entry_size = 16;

}  // namespace

IconHandle read_ico_icon(std::span<const std::uint8_t> file, int icon_number) {
    if (icon_number != 0) return {};
    const ByteView bytes(file);
    const auto reserved = bytes.u16(0);
    const auto type = bytes.u16(2);
    const auto count = bytes.u16(4);
    if (!count || *reserved != 0 || (*type != 1 && *type != 2)) return {};

    std::vector<ByteView> images;
    for (std::uint64_t i = 0; i < std::min<std::uint64_t>(*count, max_images_per_icon); ++i) {
        const std::uint64_t entry = directory_size + i * entry_size;
        const auto size = bytes.u32(entry + 8);
        const auto offset = bytes.u32(entry + 12);
        if (!size || !offset) return {};
        if (const auto image = bytes.slice(*offset, *size)) images.push_back(*image);
    }
    return best_icon_image(images);
}

}  // namespace tavilune
