#pragma once

#include "core/model/geometry.h"

#include <vector>

namespace tavilune {

// The screens of the desktop.
class Screens {
public:
    virtual ~Screens() = default;
    // The area of each screen that panels and docks leave free, in pixels of the desktop.
    virtual std::vector<PixelRect> available_areas() const = 0;
};

}  // namespace tavilune
