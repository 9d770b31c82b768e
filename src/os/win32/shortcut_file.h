#pragma once

#include "core/model/shortcut_fields.h"

#include <filesystem>
#include <optional>

namespace tavilune {

// What a shortcut file (.lnk) holds, read through the shell's IShellLinkW on a thread where
// COM is initialised: its target, arguments, working folder and icon, environment variables
// expanded. The shortcut is not resolved: a target that has moved is given as stored.
// Nothing for a file the shell cannot load and for a shortcut without a file as its target
// (one to a shell item, such as the Control Panel, or an installer's advertised shortcut).
std::optional<ShortcutFields> read_shortcut(const std::filesystem::path& file);

// Saves a shortcut with the fields as `file`, through IShellLinkW on a thread where COM is
// initialised; false when it could not be saved.
bool write_shortcut(const std::filesystem::path& file, const ShortcutFields& fields);

}  // namespace tavilune
