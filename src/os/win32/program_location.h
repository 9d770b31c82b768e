#pragma once

#include "core/session/settings_place.h"

#include <optional>
#include <string>

namespace tavilune {

// The running program's file, UTF-8, wherever the current folder is.
std::string program_file_path();

// The folder of the running program, ending in '\'.
std::string program_folder();

// The marker an installation writes beside tavilune.exe; a portable copy has none.
inline constexpr const char* installed_marker_name = "installed";

// The user's own folder for the settings, %APPDATA%\Tavilune\, ending in '\'; empty when the
// system names no application data folder.
std::string user_settings_folder();

// What decides where the settings live, as the system reports it now.
SettingsPlaceFacts settings_place_facts(const std::string& program_folder, const std::string& user_folder,
                                        std::optional<std::string> chosen_folder);

}  // namespace tavilune
