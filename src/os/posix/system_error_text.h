#pragma once

#include <string>
#include <system_error>

namespace tavilune {

// The system's own words for an error number: "Permission denied", "No space left on device".
inline std::string system_error_text(int error) { return std::generic_category().message(error); }

}  // namespace tavilune
