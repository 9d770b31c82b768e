#pragma once

#include <array>

namespace tavilune {

// The files the program keeps in its settings folder.
inline constexpr const char* settings_file_name = "Tavilune.ini";           // the first row, place, layout
inline constexpr const char* backup_file_name = "Tavilune.bak";             // the settings file before the last save
inline constexpr const char* damaged_file_name = "Tavilune.damaged";        // a settings file not taken whole, as it was
inline constexpr const char* rows_file_name = "Tavilune.rows";              // rows 2 to 10
inline constexpr const char* rows_backup_file_name = "Tavilune.rows.bak";
inline constexpr const char* rows_set_aside_file_name = "Tavilune.rows.unreadable";
// The whole state of a session that has not ended yet: every normal ending removes it, so
// finding one at start-up means the last session was cut short.
inline constexpr const char* recovery_file_name = "Tavilune.recover";
inline constexpr const char* recovery_set_aside_file_name = "Tavilune.recover.unreadable";

// Every file the program writes by replacing it.
inline constexpr std::array<const char*, 6> replaced_file_names{
    settings_file_name, backup_file_name, damaged_file_name, rows_file_name, rows_backup_file_name, recovery_file_name};

}  // namespace tavilune
