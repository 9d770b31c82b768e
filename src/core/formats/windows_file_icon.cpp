/*
 * Identifies a Windows file that may hold icons from its first bytes, whatever its name, and hands
 * the whole file to the reader for that kind. Callers classify with windows_file_kind first, then
 * pass the result to read_windows_file_icon.
 */
#include "core/formats/windows_file_icon.h"

#include "core/formats/bmp_reader.h"
#include "core/formats/byte_view.h"
#include "core/formats/ico_reader.h"
#include "core/formats/pe_reader.h"

namespace tavilune {

WindowsFileKind windows_file_kind(std::span<const std::uint8_t> start) {
    if (start.size() < 4) return WindowsFileKind::none;
    if (start[0] == 'M' && start[1] == 'Z')
        return is_portable_executable(ByteView(start)) ? WindowsFileKind::program : WindowsFileKind::old_program;
    if (start[0] == 'B' && start[1] == 'M') return WindowsFileKind::bitmap;
    // An icon directory begins with a zero reserved word, then type 1 (icon) or 2 (cursor)
    // little-endian, so byte 3 is zero.
    if (start[0] == 0 && start[1] == 0 && (start[2] == 1 || start[2] == 2) && start[3] == 0) return WindowsFileKind::icon;
    return WindowsFileKind::none;
}

IconHandle read_windows_file_icon(std::span<const std::uint8_t> file, WindowsFileKind kind, int icon_number, int side) {
    switch (kind) {
    case WindowsFileKind::icon: return read_ico_icon(file, icon_number, side);
    case WindowsFileKind::program: return read_pe_icon(file, icon_number, side);
    case WindowsFileKind::bitmap: return read_bmp_icon(file, icon_number, side);
    case WindowsFileKind::old_program:
    case WindowsFileKind::none: break;
    }
    return {};
}

}  // namespace tavilune
