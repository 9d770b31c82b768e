/*
 * Keeps rows beyond the first in a companion file in app_dir. Loading first clears leftover
 * temporaries of the file and its backup, then reads the file. A file it cannot read whole, or can
 * only salvage, is renamed aside. Saving copies the current file to the backup before replacing
 * it.
 */
#include "os/posix/rows_file.h"

#include "core/model/settings_text.h"
#include "os/posix/file_access.h"
#include "os/posix/private_folder.h"
#include "os/posix/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace tavilune {

namespace {

// Ninety rows of long names and commands fit many times over.
constexpr std::size_t rows_read_limit = 64 * 1024 * 1024;

}  // namespace

void load_rows(AppState& state) {
    const std::string path = state.app_dir + rows_file_name;
    for (const char* name : {rows_file_name, rows_backup_file_name}) remove_leftover_temporary(state.app_dir + name);
    struct stat status {};
    // Only a missing entry returns early; any other lstat failure falls through to the read.
    if (::lstat(path.c_str(), &status) != 0 && errno == ENOENT) return;
    const auto start = read_file_start(path, rows_read_limit);
    if (start && start->whole && read_rows_text(start->bytes, state) != SettingsReading::salvaged) return;
    std::rename(path.c_str(), (state.app_dir + rows_set_aside_file_name).c_str());
}

bool save_rows(const AppState& state) {
    make_private_directories(state.app_dir);
    const std::string path = state.app_dir + rows_file_name;
    copy_file_replacing(path, state.app_dir + rows_backup_file_name);
    return replace_file(path, rows_text(state));
}

}  // namespace tavilune
