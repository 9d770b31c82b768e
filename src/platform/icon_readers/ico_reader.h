#pragma once

#include "model/icon_handle.h"

#include <cstdint>
#include <span>

namespace tavilune {

// An .ico or .cur file holds one icon in several sizes and depths: icon 0 is its image best
// suited to 32 x 32; any other number gives nothing.
IconHandle read_ico_icon(std::span<const std::uint8_t> file, int icon_number);

}  // namespace tavilune
