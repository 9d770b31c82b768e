/*
 * Loads a Windows-format file's icon using the shared kind test and reader. Its four leading bytes
 * decide whether the file is read at all. Then the whole file, up to max_icon_file_size, goes to
 * read_windows_file_icon. An unrecognised file gives nothing, and a recognised one that cannot be
 * read whole gives an empty handle.
 */
#include "desktop/xdg/windows_file_icon_loader.h"

#include "core/formats/pixels.h"
#include "core/formats/windows_file_icon.h"
#include "os/posix/file_access.h"

#include <cstdint>
#include <span>
#include <string>

namespace tavilune {
namespace {

// Enough for windows_file_kind to tell every kind apart.
constexpr std::size_t kind_bytes = 4;

// The span views the string's bytes without copying and is valid only while `text` lives and is
// unchanged.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::optional<IconHandle> windows_file_icon(const std::filesystem::path& file, int icon_number, int side) {
    const auto start = read_file_start(file.string(), kind_bytes);
    if (!start || windows_file_kind(bytes_of(start->bytes)) == WindowsFileKind::none) return std::nullopt;
    const auto whole_file = read_file_start(file.string(), max_icon_file_size);
    if (!whole_file || !whole_file->whole) return IconHandle{};
    const std::span<const std::uint8_t> bytes = bytes_of(whole_file->bytes);
    // The kind is taken again from the whole file's bytes rather than carried over from the
    // four-byte read.
    return read_windows_file_icon(bytes, windows_file_kind(bytes), icon_number, side);
}

}  // namespace tavilune
