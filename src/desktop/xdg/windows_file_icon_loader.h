#pragma once

#include "core/model/icon_handle.h"

#include <filesystem>
#include <optional>

namespace tavilune {

// When the file's first bytes show an icon or cursor file, a Windows program or library or
// a bitmap: icon `icon_number` from it at `side` x `side` pixels (empty when it has no such
// icon). Nothing for every other file.
std::optional<IconHandle> windows_file_icon(const std::filesystem::path& file, int icon_number, int side);

}  // namespace tavilune
