#pragma once

#include "core/model/icon_handle.h"

namespace tavilune {

// The program's own icon: a red, a green and a blue hollow square side by side, each framed
// and shadowed like a raised button. The bar window also shows it as its window icon.
IconImage program_icon(int side);

}  // namespace tavilune
