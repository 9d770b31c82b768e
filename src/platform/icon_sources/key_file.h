#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace tavilune {

// A freedesktop key file (index.theme, .desktop): "[Group]" headers, "Key=Value" lines,
// "#" comments. Later duplicates of a key are ignored, as the desktop does.
using KeyFileGroup = std::map<std::string, std::string>;
using KeyFile = std::map<std::string, KeyFileGroup>;

// Empty when the file is missing, not a regular file or implausibly large for a key file.
KeyFile read_key_file(const std::filesystem::path& path);

}  // namespace tavilune
