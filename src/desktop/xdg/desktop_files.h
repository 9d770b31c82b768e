#pragma once

#include "core/formats/desktop_entry.h"
#include "core/formats/key_file.h"

#include <filesystem>
#include <optional>

namespace tavilune {

// Nothing when the file is missing, not a regular file, unreadable or implausibly large for
// a key file.
std::optional<KeyFile> read_key_file(const std::filesystem::path& path);

// Nothing when the file cannot be read as a key file (see read_key_file).
std::optional<DesktopEntry> read_desktop_entry(const std::filesystem::path& file);

}  // namespace tavilune
