#include "os/posix/private_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tavilune {

bool make_private_directories(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return true;
    const std::filesystem::path directory = std::filesystem::path(path).lexically_normal();
    std::filesystem::path made;
    for (const auto& part : directory) {
        made /= part;
        if (part.empty() || ::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
        return false;
    }
    return std::filesystem::is_directory(path, error);
}

}  // namespace tavilune
