#pragma once

#include <string>
#include <string_view>

namespace tavilune {

// The text in lower case as the system lowers it (CharLowerBuffW): character for character,
// so its length in characters stays the same.
std::string windows_lower_case(std::string_view utf8);

}  // namespace tavilune
