#pragma once

#include "os/win32/wide_text.h"

#include <filesystem>
#include <string>

namespace tavilune::testing {

// A path as the Windows layer takes it: UTF-8, and a folder ending in '\'.
inline std::string utf8_path(const std::filesystem::path& path) { return utf8_text(path.native()); }
inline std::string utf8_folder(const std::filesystem::path& path) { return utf8_path(path) + "\\"; }

}  // namespace tavilune::testing
