#pragma once

#include "core/model/colour.h"

namespace tavilune {

// The bar window's public drawing procedures, as the dialogs use them after storing a
// slot or a new layout.
class BarPainting {
public:
    virtual ~BarPainting() = default;
    virtual void draw_buttons() = 0;
    virtual void draw_interior() = 0;
    virtual void show_icons() = 0;
    virtual void resize_form() = 0;
    // Setting the background colour clears the whole drawing surface to it.
    virtual void set_background_colour(ColourValue colour) = 0;
    virtual ColourValue background_colour() const = 0;
};

}  // namespace tavilune
