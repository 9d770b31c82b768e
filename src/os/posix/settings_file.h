#pragma once

#include "core/model/app_state.h"
#include "core/model/layout.h"
#include "core/model/settings_text.h"

#include <string>

namespace tavilune {

inline constexpr const char* settings_file_name = "Tavilune.ini";
inline constexpr const char* backup_file_name = "Tavilune.bak";
inline constexpr const char* damaged_file_name = "Tavilune.damaged";

struct LoadedSettings {
    SettingsSource source = SettingsSource::defaults;
    BarPosition position;
};

// Fills slots 0 ... 9 and the layout from app_dir + "Tavilune.ini" and empties command and
// icon_file of the slots the file does not fill. A value that does not convert or a line
// that is missing takes its default and every other value stands; when the file was not
// taken whole (or is over the read limit) it is first copied byte for byte to
// "Tavilune.damaged", so no later save can lose it. A file that is missing, empty, not a
// regular file or unreadable gives the defaults. Removes what a save killed part of the way
// left behind.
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
