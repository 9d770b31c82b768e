#include "desktop/xdg/settings_location.h"

#include "os/posix/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tavilune {

std::string user_config_home(const char* xdg_config_home, const char* home) {
    // The base directory specification ignores a relative $XDG_CONFIG_HOME.
    if (xdg_config_home != nullptr && xdg_config_home[0] == '/') return xdg_config_home;
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config";
    return {};
}

std::string user_config_home() {
    return user_config_home(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string settings_directory(const std::string& program_directory, const std::string& config_home) {
    std::error_code error;
    const bool holds_settings = std::filesystem::exists(program_directory + settings_file_name, error);
    // The effective ids decide, as they decide whether the save will succeed.
    const bool writable = ::faccessat(AT_FDCWD, program_directory.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    if (holds_settings || writable || config_home.empty()) return program_directory;
    std::string directory = config_home;
    if (directory.back() != '/') directory += '/';
    return directory + "tavilune/";
}

}  // namespace tavilune
