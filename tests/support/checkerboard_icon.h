#pragma once

#include "core/model/icon_handle.h"

#include <memory>

namespace tavilune::testing {

// An icon of `side` pixels, one pixel dark and the next light, so that any scaling or blur
// of it shows.
inline IconHandle checkerboard_icon(int side) {
    auto icon = std::make_shared<IconImage>(side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) icon->pixel(x, y) = (x + y) % 2 ? 0xFF102030u : 0xFFF0E0D0u;
    return icon;
}

}  // namespace tavilune::testing
