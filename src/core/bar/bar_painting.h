#pragma once

#include "core/model/colour.h"
#include "core/model/layout.h"

namespace tavilune {

// The bar window's public drawing procedures, as the dialogs and the program use them after
// storing a slot, a new layout or an undone one.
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
    // Colours, sizes and paints the bar anew from the program's layout, the end of any trial:
    // the background colour of its colour text (the button face for a text that names no
    // colour), resize_form, draw_buttons and show_icons.
    virtual void show_layout() = 0;
    // The same with `layout` on trial, as the bar-settings dialog shows its values while the
    // user chooses them; the program's layout stays as it is until show_layout().
    virtual void show_trial_layout(const BarLayout& layout) = 0;
};

}  // namespace tavilune
