#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace tavilune {

// The directory for this user's instance socket and lock: the session's runtime directory
// when it is set and private to this user (owned by the user, closed to others), otherwise
// "tavilune-<uid>" under temp_base, created with mode 0700. When that one is not private
// (someone else's, a symbolic link, open to others), a folder "tavilune-<uid>-XXXXXX" the
// user made with mkdtemp, found again by every later start. Nothing only when no such
// folder can be made.
std::optional<std::filesystem::path> private_runtime_directory(const std::string& xdg_runtime_dir,
                                                               const std::filesystem::path& temp_base, uid_t uid);

// The same for the running process: $XDG_RUNTIME_DIR, /tmp and the real user id.
std::optional<std::filesystem::path> private_runtime_directory();

}  // namespace tavilune
