#pragma once

#include <string>

namespace tavilune {

// The user's configuration directory: $XDG_CONFIG_HOME when it is an absolute path, else
// $HOME/.config; empty when neither is known. Either argument may be null (unset).
std::string user_config_home(const char* xdg_config_home, const char* home);
// The same for this process's environment.
std::string user_config_home();

// Where the settings files live, ending in '/'. A program directory that already holds
// Tavilune.ini, or that the user may write to, keeps them, so a copy in any folder works on
// its own; an installed program in a system folder keeps them in <config home>/tavilune/
// instead. With no config home known, the program directory stays.
std::string settings_directory(const std::string& program_directory, const std::string& config_home);

}  // namespace tavilune
