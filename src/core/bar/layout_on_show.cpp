/*
 * Repaints a bar window for the layout it now shows: each entry point first sets or clears the
 * trial, then paints from shown(), so the paint always reads the layout just chosen.
 */
#include "core/bar/layout_on_show.h"

namespace tavilune {

ColourValue shown_colour(const BarLayout& layout) {
    // A colour text that parses to no colour falls back to the button face here, while the layout
    // itself keeps that text.
    return parse_colour_text(layout.bar_color_text).value_or(button_face);
}

namespace {

void paint(BarPainting& bar, const BarLayout& layout) {
    bar.set_background_colour(shown_colour(layout));
    bar.resize_form();
    bar.draw_buttons();
    bar.show_icons();
}

}  // namespace

void LayoutOnShow::show_program_layout(BarPainting& bar) {
    // With the trial dropped, shown() gives the program's layout again.
    trial_.reset();
    paint(bar, shown());
}

void LayoutOnShow::show_trial_layout(BarPainting& bar, const BarLayout& trial) {
    trial_ = trial;
    paint(bar, shown());
}

}  // namespace tavilune
