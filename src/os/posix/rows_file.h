#pragma once

#include "core/model/app_state.h"

namespace tavilune {

// Rows 2 to 10 live in a companion file beside the settings file, which keeps its 67
// lines for the installations and programs that read it.
inline constexpr const char* rows_file_name = "Tavilune.rows";
inline constexpr const char* rows_backup_file_name = "Tavilune.rows.bak";
inline constexpr const char* rows_set_aside_file_name = "Tavilune.rows.unreadable";

// Fills slots 10 ... 99 from app_dir + "Tavilune.rows". A missing file leaves them as they
// are (empty at start-up). A file that is not taken whole (a value that does not convert,
// lines missing) gives what it holds, as the settings file does; such a file, and one that
// cannot be read at all, is renamed to "Tavilune.rows.unreadable" (replacing an earlier
// one), so that no save overwrites what the user had.
void load_rows(AppState& state);

// Copies the old companion file to its backup, then replaces it as a whole with slots
// 10 ... 99; true when the new file is in place.
bool save_rows(const AppState& state);

}  // namespace tavilune
