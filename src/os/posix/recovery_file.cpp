/*
 * Loads, writes and removes the session recovery file in the program's folder. A file that exists
 * but cannot be read whole, or cannot be parsed, is renamed aside so that the next start does not
 * try it again.
 */
#include "os/posix/recovery_file.h"

#include "core/model/recovery_text.h"
#include "os/posix/file_access.h"
#include "os/posix/private_folder.h"
#include "os/posix/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace tavilune {

namespace {

// 80 MiB. A longer file is read only in part, and it is set aside as incomplete.
constexpr std::size_t recovery_read_limit = 80 * 1024 * 1024;

}  // namespace

std::optional<BarPosition> load_recovery(AppState& state) {
    const std::string path = state.app_dir + recovery_file_name;
    // Removes a temporary file left by a write that was cut short.
    remove_leftover_temporary(path);
    struct stat status {};
    // Any other lstat failure falls through to the read. When that read fails, the file is set
    // aside.
    if (::lstat(path.c_str(), &status) != 0 && errno == ENOENT) return std::nullopt;
    BarPosition position;
    const auto start = read_file_start(path, recovery_read_limit);
    // A file cut at the read limit (whole is false) is not parsed at all.
    if (start && start->whole && read_recovery_text(start->bytes, state, position)) return position;
    // The result is not checked. On POSIX this rename replaces any earlier set-aside file.
    std::rename(path.c_str(), (state.app_dir + recovery_set_aside_file_name).c_str());
    return std::nullopt;
}

bool write_recovery(const AppState& state, BarPosition position) {
    // The result is not checked here; replace_file's result decides what is returned.
    make_private_directories(state.app_dir);
    return replace_file(state.app_dir + recovery_file_name, recovery_text(state, position));
}

// A missing file or a failed removal is ignored.
void remove_recovery(const std::string& app_dir) { std::remove((app_dir + recovery_file_name).c_str()); }

}  // namespace tavilune
