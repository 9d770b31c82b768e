#pragma once

#include "core/model/app_state.h"
#include "core/model/layout.h"

#include <string>
#include <string_view>

namespace tavilune {

// The recovery file: the whole state of a session that has not ended yet, so that a crash
// loses none of its edits. The settings file's 67 lines, then the companion file's 540.
std::string recovery_text(const AppState& state, BarPosition position);

// Stores the state and the position only when every one of the 607 lines is there and
// converts; false, changing nothing, otherwise.
bool read_recovery_text(std::string_view bytes, AppState& state, BarPosition& position);

}  // namespace tavilune
