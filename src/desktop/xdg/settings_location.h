#pragma once

#include "core/session/settings_place.h"

#include <optional>
#include <string>

namespace tavilune {

// The user's configuration directory: $XDG_CONFIG_HOME when it is an absolute path, else
// $HOME/.config; empty when neither is known. Either argument may be null (unset).
std::string user_config_home(const char* xdg_config_home, const char* home);
// The same for this process's environment.
std::string user_config_home();

// The file whose presence says that the program in `program_folder` was installed (the
// install rules write it, `share/tavilune/installed` beside the program's `bin` folder):
// such a program keeps the settings of every user, root's included, in
// $XDG_CONFIG_HOME/tavilune/ and never writes its own folder.
std::string installed_marker(const std::string& program_folder);

// What decides where the settings of the program in `program_folder` live, read off the
// file system and this process's environment; `chosen_folder` is --settings-dir's.
SettingsPlaceFacts settings_place_facts(const std::string& program_folder, const std::string& config_home,
                                        std::optional<std::string> chosen_folder);

}  // namespace tavilune
