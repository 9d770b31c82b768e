#pragma once

#include "core/model/colour.h"
#include "core/ports/system_colours.h"

#include <QColor>

namespace tavilune {

// The system colours of the Qt desktop: the application palette's roles where Qt has them,
// the classic desktop colours for the rest.
class QtSystemColours final : public SystemColours {
public:
    Rgb system_colour(int index) const override;
};

// The colour a colour value stands for now: a system colour is read from the
// application's palette at the moment of the call.
QColor qcolor_of(ColourValue colour);

}  // namespace tavilune
