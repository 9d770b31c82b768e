#pragma once

#include "core/formats/key_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune {

// The keys of a desktop entry's [Desktop Entry] group that this program uses. Other groups,
// localized keys and unknown keys are passed over.
struct DesktopEntry {
    std::optional<std::string> name;  // Name=, string escapes undone
    std::optional<std::string> exec;  // Exec=, string escapes still in place: see split_exec_line
    std::string path;                 // Path=, the working directory; empty when absent
    bool terminal = false;            // Terminal=true
    std::string icon;                 // Icon=, a theme icon name or a file; empty when absent
};

DesktopEntry parse_desktop_entry(std::string_view text);
DesktopEntry desktop_entry_of(const KeyFile& file);

// The words of an Exec value, as the program and its arguments: string escapes (\s \n \t
// \r \\) undone, then double-quoted arguments unquoted, then field codes dropped (%f %F %u
// %U %d %D %n %N %i %c %k %v %m: there are no files, icon or name to put in) and %% made %.
// A word that was nothing but field codes disappears. Empty for a malformed line: no
// program, an unclosed quote, a reserved character outside quotes, a backslash in quotes
// before anything but " ` $ \, an unknown field code, or a program name with '='.
std::optional<std::vector<std::string>> split_exec_line(std::string_view exec);

}  // namespace tavilune
