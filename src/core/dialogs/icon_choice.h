#pragma once

#include <cstdint>
#include <string>

namespace tavilune {

// What the icon picker hands back on OK: the file and which of its icons.
struct IconChoice {
    std::string file;
    std::int16_t icon_number = 0;

    bool operator==(const IconChoice&) const = default;
};

}  // namespace tavilune
