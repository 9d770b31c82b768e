#include "platform/files/program_directory.h"

#include <filesystem>
#include <system_error>

namespace tavilune {

std::string program_directory() {
    std::error_code error;
    // The kernel resolves every symbolic link on the way to the executable.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) executable = std::filesystem::current_path(error) / "tavilune";
    std::string directory = executable.parent_path().string();
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory;
}

}  // namespace tavilune
