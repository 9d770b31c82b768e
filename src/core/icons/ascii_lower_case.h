#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace tavilune {

// ASCII lower case: file kinds are told apart whatever the case of their names.
inline std::string ascii_lower_case(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

}  // namespace tavilune
