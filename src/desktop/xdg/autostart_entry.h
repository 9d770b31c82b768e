#pragma once

#include <string>
#include <vector>

namespace tavilune {

// The login entry, $XDG_CONFIG_HOME/autostart/tavilune.desktop, that starts the bar with
// the desktop session.

// config_home + "/autostart/tavilune.desktop".
std::string autostart_entry_path(const std::string& config_home);

// An Exec value that runs exactly these words (the program, then its arguments): quoted
// where the desktop entry rules ask, '%' doubled, and string-escaped.
std::string exec_value(const std::vector<std::string>& command);

// The entry's text: an application that runs `command`.
std::string autostart_entry_text(const std::vector<std::string>& command);

// Writes the entry, making the autostart directory (mode 0700) when it is missing. False
// when the entry is not in place.
bool write_autostart_entry(const std::string& config_home, const std::vector<std::string>& command);

enum class Removal { removed, none_there, failed };

// Removes the entry; failed when one is left.
Removal remove_autostart_entry(const std::string& config_home);

}  // namespace tavilune
