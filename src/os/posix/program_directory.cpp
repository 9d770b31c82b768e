#include "os/posix/program_directory.h"

#include <system_error>

namespace tavilune {

std::filesystem::path program_file() {
    std::error_code error;
    // The kernel resolves every symbolic link on the way to the executable.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) executable = std::filesystem::current_path(error) / "tavilune";
    return executable;
}

std::string program_directory() {
    std::string directory = program_file().parent_path().string();
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory;
}

}  // namespace tavilune
