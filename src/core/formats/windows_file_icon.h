#pragma once

#include "core/model/icon_handle.h"

#include <cstdint>
#include <span>

namespace tavilune {

// The Windows files that hold icons, told apart by their first bytes whatever their names.
enum class WindowsFileKind {
    none,         // none of these
    icon,         // an .ico or .cur file
    program,      // a PE32 or PE32+ program or library
    old_program,  // an older program or icon library: "MZ" without the PE signature
    bitmap,       // a .bmp file
};

// The kind of a file from its start. Four bytes tell whether it is one of these at all; a
// program is told from an older one by the signature its header points at, further on.
WindowsFileKind windows_file_kind(std::span<const std::uint8_t> start);

// Icon `icon_number` of a whole file of that kind, `side` x `side` pixels; empty when the file
// has no such icon or is of a kind these readers do not read (none, old_program).
IconHandle read_windows_file_icon(std::span<const std::uint8_t> file, WindowsFileKind kind, int icon_number, int side);

}  // namespace tavilune
