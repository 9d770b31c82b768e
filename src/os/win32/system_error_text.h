#pragma once

#include <string>

namespace tavilune {

// The system's own words for an error code (GetLastError's), without the full stop and line
// end it ends with, so that a message can go on after it.
std::string system_error_text(unsigned long error);

}  // namespace tavilune
