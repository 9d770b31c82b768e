#pragma once

#include "core/ports/choosers.h"

namespace tavilune {

// Qt's own colour dialog, without its custom-colour part, modal over the dialog that is open.
class QtColourChooser final : public ColourChooser {
public:
    std::optional<Rgb> choose_colour(Rgb start) override;
};

}  // namespace tavilune
