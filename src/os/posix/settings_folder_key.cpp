#include "os/posix/settings_folder_key.h"

#include "core/session/instance_key.h"

#include <filesystem>
#include <system_error>

namespace tavilune {

namespace {

const PathRules posix_paths{"/"};

// The path with links resolved as far as it exists, the rest taken lexically.
std::string resolved_path(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, error);
    if (!error) return resolved.string();
    return std::filesystem::absolute(folder, error).lexically_normal().string();
}

}  // namespace

std::uint64_t settings_folder_key(const std::string& folder) { return instance_key(resolved_path(folder), posix_paths); }

}  // namespace tavilune
