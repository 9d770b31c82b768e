#pragma once

#include "core/model/app_state.h"
#include "core/model/layout.h"

#include <string>
#include <string_view>

namespace tavilune {

inline constexpr int settings_line_count = 67;

// Whether the values came from the settings file or from the defaults.
enum class SettingsSource { file, defaults };

// How much of a settings file's text was taken.
enum class SettingsReading {
    whole,     // all 67 lines, every value converted
    salvaged,  // some values did not convert or some lines were missing: those took their defaults
    empty,     // not one line: everything took its default
};

// The contents of a settings file, without touching the disk.

// Stores the lines into slots 0 ... 9, the layout and the position in file order. A value
// that does not convert takes its default and the lines after it still count, so one bad
// line costs one value; lines missing at the end leave their slots empty and their values
// at the defaults. A colour text that names no colour is kept as read, so the save writes
// it back, but counts as not converted. Layout values are clamped into the bar-settings
// dialog's ranges.
SettingsReading read_settings_text(std::string_view bytes, AppState& state, BarPosition& position);

// The 67 lines, UTF-8, each ending in CR LF.
std::string settings_text(const AppState& state, BarPosition position);

// The companion file of rows 2 to 10: slots 10 ... 99 in order, six lines each as in the
// settings file, and nothing else.
inline constexpr int rows_line_count = 6 * (slot_count - stored_slot_count);

std::string rows_text(const AppState& state);

// Stores slots 10 ... 99 as read_settings_text stores the first row: a value that does
// not convert takes its default, lines missing at the end leave their slots empty.
SettingsReading read_rows_text(std::string_view bytes, AppState& state);

}  // namespace tavilune
