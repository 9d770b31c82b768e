/*
 * Decides whether a file is worth asking the icon service about: an icon, image or desktop-entry
 * ending, or an extensionless regular file with an execute bit.
 */
#include "icons/icon_source_name.h"

#include "icons/file_kinds.h"

#include <filesystem>
#include <system_error>

namespace tavilune {

bool names_icon_source(const std::string& file) {
    return is_windows_icon_file(file) || is_image_file(file) || is_desktop_entry_file(file) ||
           is_executable_without_extension(file);
}

bool is_executable_without_extension(const std::string& file) {
    const std::filesystem::path path(file);
    // std::filesystem sees no extension in "firefox" or ".bashrc", but sees one in "run.sh".
    if (file.empty() || path.has_extension()) return false;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // status follows symbolic links; a missing file, an error or anything but a regular file
    // counts as no program.
    if (error || !std::filesystem::is_regular_file(status)) return false;
    constexpr auto any_exec = std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                              std::filesystem::perms::others_exec;
    // Any one of the three execute bits is enough, whether or not the current user may run the
    // file.
    return (status.permissions() & any_exec) != std::filesystem::perms::none;
}

}  // namespace tavilune
