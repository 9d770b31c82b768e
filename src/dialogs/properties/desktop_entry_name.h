#pragma once

#include <optional>
#include <string>

namespace tavilune {

bool is_desktop_entry_file(const std::string& file_title);

// The untranslated Name= of the [Desktop Entry] group of the file at `path`; nothing when
// the file cannot be read or has no such key.
std::optional<std::string> desktop_entry_name(const std::string& path);

}  // namespace tavilune
