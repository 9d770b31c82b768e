#pragma once

#include "model/app_state.h"
#include "model/layout.h"

#include <string>
#include <string_view>

namespace tavilune {

inline constexpr int settings_line_count = 67;

// Whether the values came from the settings file or from the defaults.
enum class SettingsSource { file, defaults };

// The contents of a settings file, without touching the disk.

// Stores the lines into slots 0 ... 9, the layout and the position in file order, each
// value as soon as its line is read, and stops at the first line that is missing or does
// not convert; what was stored before then stays. Layout values are clamped into the
// bar-settings dialog's ranges. SettingsSource::file when all 67 lines were read.
SettingsSource read_settings_text(std::string_view bytes, AppState& state, BarPosition& position);

// The 67 lines, UTF-8, each ending in CR LF.
std::string settings_text(const AppState& state, BarPosition position);

// The companion file of rows 2 to 10: slots 10 ... 99 in order, six lines each as in the
// settings file, and nothing else.
inline constexpr int rows_line_count = 6 * (slot_count - stored_slot_count);

std::string rows_text(const AppState& state);

// Stores slots 10 ... 99 when all 540 lines are there and convert; otherwise changes
// nothing and returns false.
bool read_rows_text(std::string_view bytes, AppState& state);

}  // namespace tavilune
