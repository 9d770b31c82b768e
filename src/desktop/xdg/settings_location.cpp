/*
 * Finds the user's configuration folder from XDG_CONFIG_HOME or HOME and collects the facts that
 * decide where settings live. These are the install marker, a settings file already in the program
 * folder, whether the process may write that folder, the per-user folder, and the folder chosen on
 * the command line.
 */
#include "desktop/xdg/settings_location.h"

#include "core/session/settings_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tavilune {

std::string user_config_home(const char* xdg_config_home, const char* home) {
    // The base directory specification ignores a relative $XDG_CONFIG_HOME.
    if (xdg_config_home != nullptr && xdg_config_home[0] == '/') return xdg_config_home;
    // A relative HOME is ignored as well; HOME=/home/ann gives "/home/ann/.config".
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config";
    return {};
}

std::string user_config_home() { return user_config_home(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

std::string installed_marker(const std::string& program_folder) {
    // Plain concatenation, so `program_folder` must end in '/': "/opt/t/bin/" gives
    // "/opt/t/bin/../share/tavilune/installed".
    return program_folder + "../share/tavilune/installed";
}

SettingsPlaceFacts settings_place_facts(const std::string& program_folder, const std::string& config_home,
                                        std::optional<std::string> chosen_folder) {
    // One error_code serves both checks; with it, a failing check returns false instead of
    // throwing.
    std::error_code error;
    SettingsPlaceFacts facts;
    facts.program_folder = program_folder;
    facts.installed = std::filesystem::is_regular_file(installed_marker(program_folder), error);
    facts.program_folder_holds_settings = std::filesystem::exists(program_folder + settings_file_name, error);
    // The effective ids decide, as they decide whether the save will succeed.
    facts.program_folder_writable = ::faccessat(AT_FDCWD, program_folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    // "/home/ann/.config" and "/home/ann/.config/" both give "/home/ann/.config/tavilune/". An
    // empty config home leaves user_folder at its default.
    if (!config_home.empty()) facts.user_folder = config_home + (config_home.ends_with('/') ? "" : "/") + "tavilune/";
    facts.chosen_folder = std::move(chosen_folder);
    return facts;
}

}  // namespace tavilune
