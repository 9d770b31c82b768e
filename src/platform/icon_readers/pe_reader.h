#pragma once

#include "model/icon_handle.h"

#include <cstdint>
#include <span>

namespace tavilune {

// A Windows program or library (PE32 or PE32+). Icon n >= 0 is the n-th icon group in
// resource-directory order; a negative n names the group whose resource ID is -n. Of the
// group, the image best suited to 32 x 32.
IconHandle read_pe_icon(std::span<const std::uint8_t> file, int icon_number);

}  // namespace tavilune
