#pragma once

#include "core/ports/screens.h"

namespace tavilune {

// The screens as Qt knows them.
class QtScreens final : public Screens {
public:
    std::vector<PixelRect> available_areas() const override;
};

}  // namespace tavilune
