/*
 * Reads an icon out of Windows-format files. The first four bytes tell an icon or cursor file, a
 * PE program (MZ) or a bitmap (BM) from anything else. Only then is the whole file read, up to 256
 * MiB, and handed to the reader for that kind. Other files give nothing, while a recognised file
 * that cannot be read whole gives an empty handle.
 */
#include "desktop/xdg/windows_file_icon.h"

#include "core/formats/bmp_reader.h"
#include "core/formats/ico_reader.h"
#include "core/formats/pe_reader.h"
#include "os/posix/file_access.h"

#include <cstdint>
#include <span>
#include <string>

namespace tavilune {
namespace {

// Larger files are not read: no icon is worth holding that much in memory.
constexpr std::size_t max_file_size = 256ull * 1024 * 1024;

enum class WindowsKind { none, icon, program, bitmap };

WindowsKind kind_of(const std::optional<FileStart>& file_start) {
    if (!file_start || file_start->bytes.size() < 4) return WindowsKind::none;
    const std::string& start = file_start->bytes;
    if (start[0] == 'M' && start[1] == 'Z') return WindowsKind::program;
    if (start[0] == 'B' && start[1] == 'M') return WindowsKind::bitmap;
    // The ICO header: a zero reserved word, then type 1 for an icon or 2 for a cursor, as a
    // little-endian word.
    if (start[0] == 0 && start[1] == 0 && (start[2] == 1 || start[2] == 2) && start[3] == 0) return WindowsKind::icon;
    return WindowsKind::none;
}

}  // namespace

std::optional<IconHandle> windows_file_icon(const std::filesystem::path& file, int icon_number, int side) {
    // Four bytes decide the kind first, so other files cost one tiny read instead of a full one.
    const WindowsKind kind = kind_of(read_file_start(file.string(), 4));
    if (kind == WindowsKind::none) return std::nullopt;
    const auto whole_file = read_file_start(file.string(), max_file_size);
    // The file is still of a Windows kind, so a vanished or oversized file gives an empty icon
    // rather than "no icon".
    if (!whole_file || !whole_file->whole) return IconHandle{};
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(whole_file->bytes.data()),
                                              whole_file->bytes.size());
    switch (kind) {
    case WindowsKind::icon: return read_ico_icon(bytes, icon_number, side);
    case WindowsKind::program: return read_pe_icon(bytes, icon_number, side);
    case WindowsKind::bitmap: return read_bmp_icon(bytes, icon_number, side);
    // Unreachable after the early return, and listed so that every enumerator is handled.
    case WindowsKind::none: break;
    }
    return IconHandle{};
}

}  // namespace tavilune
