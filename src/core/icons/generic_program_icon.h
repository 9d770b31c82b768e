#pragma once

#include "core/model/icon_handle.h"

namespace tavilune {

// A plain program window: what stands for a program when no icon theme has one.
IconImage generic_program_icon(int side);

}  // namespace tavilune
