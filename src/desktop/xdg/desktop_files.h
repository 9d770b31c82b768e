#pragma once

#include "core/formats/desktop_entry.h"
#include "core/formats/key_file.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tavilune {

// Nothing when the file is missing, not a regular file, unreadable or implausibly large for
// a key file.
std::optional<KeyFile> read_key_file(const std::filesystem::path& path);

// Nothing when the file cannot be read as a key file (see read_key_file). The name is the
// one for the user's messages locale.
std::optional<DesktopEntry> read_desktop_entry(const std::filesystem::path& file);

// The locale that messages are shown in: LC_ALL, else LC_MESSAGES, else LANG, the first
// one set and not empty.
std::string messages_locale_from_environment();

}  // namespace tavilune
