#pragma once

#include "core/model/app_state.h"
#include "core/model/layout.h"

#include <optional>
#include <string>

namespace tavilune {

// The recovery file holds the whole state of a session that has not ended yet. Every
// normal ending removes it, so finding a complete one at start-up means that the last
// session was cut short (a crash, kill -9, a power loss).
inline constexpr const char* recovery_file_name = "Tavilune.recover";
inline constexpr const char* recovery_set_aside_file_name = "Tavilune.recover.unreadable";

// The state and position of a session cut short, from app_dir + "Tavilune.recover"; nothing
// when there is no such file. One that is not complete is renamed to
// "Tavilune.recover.unreadable" and changes nothing.
std::optional<BarPosition> load_recovery(AppState& state);

// Replaces the recovery file as a whole; true when the new one is in place.
bool write_recovery(const AppState& state, BarPosition position);

void remove_recovery(const std::string& app_dir);

}  // namespace tavilune
