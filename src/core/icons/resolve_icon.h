#pragma once

#include "core/model/slot_table.h"
#include "core/ports/icon_extractor.h"

#include <cstdint>
#include <string>

namespace tavilune {

// The bare name whose first icon stands for "some program" when nothing better is found.
inline constexpr const char* generic_program_file = "winver.exe";

// The icon a slot shows: its icon file's icon, else its command's first icon, else the
// generic program icon, else the program's own, else whatever the empty file name gives.
IconHandle resolve_icon(IconExtractor& extractor, const std::string& icon_file, const std::string& command,
                        std::int16_t icon_number, const std::string& own_executable);

// Resolves the icon of every configured slot, in slot order; empty slots keep theirs.
void resolve_all_icons(IconExtractor& extractor, SlotTable& slot_table, const std::string& own_executable);

// The program's own executable: app_dir followed by the running program's file name.
std::string own_executable_path(const std::string& app_dir, const std::string& program_file_name);

}  // namespace tavilune
