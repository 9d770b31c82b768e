#pragma once

#include "core/ports/screens.h"

namespace tavilune {

// The monitors' work areas (what the taskbar leaves free), in the desktop's device pixels.
class WindowsScreens final : public Screens {
public:
    std::vector<PixelRect> available_areas() const override;
};

}  // namespace tavilune
