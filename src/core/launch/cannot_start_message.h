#pragma once

#include <string>

namespace tavilune {

// What the user is told when a command could not be started, on every desktop: the command,
// then the system's reason.
std::string cannot_start_message(const std::string& command, const std::string& reason);

}  // namespace tavilune
