#pragma once

#include "model/app_state.h"
#include "model/layout.h"
#include "model/settings_text.h"

#include <string>

namespace tavilune {

inline constexpr const char* settings_file_name = "Tavilune.ini";
inline constexpr const char* backup_file_name = "Tavilune.bak";

struct LoadedSettings {
    SettingsSource source = SettingsSource::defaults;
    BarPosition position;
};

// Fills slots 0 ... 9 and the layout from app_dir + "Tavilune.ini", or falls back on the
// defaults; empties command and icon_file of every slot the file does not fill. When the
// reading fails part of the way, the names, icon numbers, start-in directories and arguments
// read before the failing line stay.
LoadedSettings load_settings(AppState& state);

// The fallback: empties command and icon_file of every slot (dropping their icon handles,
// so no emptied button keeps an icon), restores the default layout and colour text, and
// gives the default position.
BarPosition apply_defaults(AppState& state);

// Makes app_dir when it is missing (mode 0700), copies the old file to "Tavilune.bak", then
// replaces "Tavilune.ini" as a whole with the first row, position, colour text and layout;
// true when the new file is in place. A read-only file or directory, a full disk or a crash
// leave the old file as it was.
bool save_settings(const AppState& state, BarPosition position);

}  // namespace tavilune
