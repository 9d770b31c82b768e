#pragma once

#include "core/formats/file_stamp.h"
#include "core/model/icon_handle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavilune {

// One extraction's outcome: icon `icon_number` of `file` (empty when there was none) and the
// files it depended on, as indices into IconCacheContents::files.
struct CachedIcon {
    std::string file;
    int icon_number = 0;
    IconHandle icon;
    std::vector<std::uint32_t> dependencies;
};

// What the icon cache file holds: the context every icon was made in (the icon side, where
// and in which themes icons were looked up, the program's build), the stamps of the files
// the icons depend on, and the icons.
struct IconCacheContents {
    std::string context;
    std::vector<std::pair<std::string, FileStamp>> files;
    std::vector<CachedIcon> icons;
};

// The largest cache file that is read; a larger one is ignored.
inline constexpr std::size_t largest_icon_cache_file = 32 * 1024 * 1024;

std::string encode_icon_cache(const IconCacheContents& contents);

// Nothing unless `bytes` are exactly what encode_icon_cache writes, in this version, with
// the checksum matching and every index and size within bounds.
std::optional<IconCacheContents> decode_icon_cache(std::string_view bytes);

}  // namespace tavilune
