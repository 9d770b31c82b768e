#include "os/posix/runtime_directory.h"

#include "os/posix/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace tavilune {
namespace {

// When "tavilune-<uid>" is taken by someone else, the user's own folder is one of
// "tavilune-<uid>-XXXXXX", made by mkdtemp so nobody can make it first. The private one
// that sorts first is the one every start of the user's finds again.
std::optional<std::filesystem::path> first_private_made_directory(const std::filesystem::path& temp_base,
                                                                  const std::string& prefix, uid_t uid) {
    std::vector<std::filesystem::path> candidates;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(temp_base, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
            is_private_folder(entry.path().string(), uid))
            candidates.push_back(entry.path());
    }
    if (candidates.empty()) return std::nullopt;
    return *std::min_element(candidates.begin(), candidates.end());
}

std::optional<std::filesystem::path> made_private_directory(const std::filesystem::path& temp_base, uid_t uid) {
    const std::string prefix = "tavilune-" + std::to_string(uid) + "-";
    if (auto found = first_private_made_directory(temp_base, prefix, uid)) return found;
    std::string pattern = (temp_base / (prefix + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return std::nullopt;
    // Another start may have made its own at the same moment: both settle on the first.
    const auto chosen = first_private_made_directory(temp_base, prefix, uid);
    if (chosen != std::filesystem::path(pattern)) rmdir(pattern.c_str());
    return chosen;
}

}  // namespace

std::optional<std::filesystem::path> private_runtime_directory(const std::string& xdg_runtime_dir,
                                                               const std::filesystem::path& temp_base, uid_t uid) {
    if (!xdg_runtime_dir.empty() && is_private_folder(xdg_runtime_dir, uid)) return xdg_runtime_dir;

    const std::filesystem::path fallback = temp_base / ("tavilune-" + std::to_string(uid));
    mkdir(fallback.c_str(), S_IRWXU);
    if (is_private_folder(fallback.string(), uid)) return fallback;
    return made_private_directory(temp_base, uid);
}

std::optional<std::filesystem::path> private_runtime_directory() {
    const char* xdg_runtime_dir = std::getenv("XDG_RUNTIME_DIR");
    return private_runtime_directory(xdg_runtime_dir ? xdg_runtime_dir : "", "/tmp", getuid());
}

}  // namespace tavilune
