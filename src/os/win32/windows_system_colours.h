#pragma once

#include "core/ports/system_colours.h"

namespace tavilune {

// The desktop's colours as GetSysColor gives them at the moment of the call.
class WindowsSystemColours final : public SystemColours {
public:
    Rgb system_colour(int index) const override;
};

// The desktop's colour for a colour value now, as GDI takes it (0x00BBGGRR).
unsigned long colour_ref_of(ColourValue colour);

}  // namespace tavilune
