#pragma once

#include "core/model/colour.h"

#include <QColor>

namespace tavilune {

// The colour a colour value stands for now: a system colour is read from the
// application's palette at the moment of the call.
QColor qcolor_of(ColourValue colour);

}  // namespace tavilune
