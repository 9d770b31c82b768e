#pragma once

#include <string>

namespace tavilune {

// What a Windows shortcut (.lnk) holds that a slot can take, as UTF-8, environment
// variables expanded.
struct ShortcutFields {
    std::string target;          // the file it starts
    std::string arguments;
    std::string working_folder;
    std::string icon_file;       // empty for the target's own icon
    int icon_number = 0;

    bool operator==(const ShortcutFields&) const = default;
};

}  // namespace tavilune
