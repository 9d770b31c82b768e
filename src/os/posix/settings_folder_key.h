#pragma once

#include <cstdint>
#include <string>

namespace tavilune {

// The key of a settings folder: the same for every way of naming it (links, "." and "..",
// a trailing '/'), and the same before the folder is made and after; different for
// different folders.
std::uint64_t settings_folder_key(const std::string& folder);

}  // namespace tavilune
