/*
 * Picks a per-user runtime folder: XDG_RUNTIME_DIR when it passes the privacy check, otherwise a
 * tavilune-<uid> folder under the temp base, created when missing and checked the same way.
 */
#include "platform/desktop/runtime_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace tavilune {
namespace {

bool is_private_directory(const std::filesystem::path& directory, uid_t uid) {
    struct stat info {};
    // lstat, not stat, so a symbolic link fails S_ISDIR and is never taken for a directory.
    if (lstat(directory.c_str(), &info) != 0) return false;
    // Private means a directory owned by uid with no group or other permission bits at all.
    return S_ISDIR(info.st_mode) && info.st_uid == uid && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

std::optional<std::filesystem::path> private_runtime_directory(const std::string& xdg_runtime_dir,
                                                               const std::filesystem::path& temp_base, uid_t uid) {
    if (!xdg_runtime_dir.empty() && is_private_directory(xdg_runtime_dir, uid)) return xdg_runtime_dir;

    const std::filesystem::path fallback = temp_base / ("tavilune-" + std::to_string(uid));
    // The result is ignored because an existing folder makes mkdir fail; the check below decides
    // either way, so a folder owned by someone else or left open is refused.
    mkdir(fallback.c_str(), S_IRWXU);
    if (!is_private_directory(fallback, uid)) return std::nullopt;
    return fallback;
}

std::optional<std::filesystem::path> private_runtime_directory() {
    const char* xdg_runtime_dir = std::getenv("XDG_RUNTIME_DIR");
    // An unset variable becomes empty, which goes straight to the fallback under /tmp.
    return private_runtime_directory(xdg_runtime_dir ? xdg_runtime_dir : "", "/tmp", getuid());
}

}  // namespace tavilune
