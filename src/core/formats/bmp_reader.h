#pragma once

#include "core/model/icon_handle.h"

#include <cstdint>
#include <span>

namespace tavilune {

// A .bmp file: icon 0 is the whole bitmap fitted to `side` x `side` pixels, opaque; any other
// number gives nothing.
IconHandle read_bmp_icon(std::span<const std::uint8_t> file, int icon_number, int side);

}  // namespace tavilune
