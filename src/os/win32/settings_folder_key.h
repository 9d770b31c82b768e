#pragma once

#include <cstdint>
#include <string>

namespace tavilune {

// The key of a settings folder (UTF-8): the same for every spelling of its path (case, short
// names, links, "\\?\", either separator, a trailing one), and the same before the folder is
// made and after; different for different folders.
std::uint64_t settings_folder_key(const std::string& folder);

}  // namespace tavilune
