/*
 * Checks that showing a trial layout repaints the bar with the trial while the program's own
 * layout stays untouched. It also checks that showing the program layout again repaints and points
 * shown() back at that very object, and that colour text naming no colour falls back to the button
 * face.
 */
#include "core/bar/layout_on_show.h"

#include "support/recording_bar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavilune {
namespace {

using ::testing::ElementsAre;
using testing::RecordingBar;

// The repaint every show asks of the bar, compared call by call and in this order.
const std::vector<std::string> repainted{"set_background_colour", "resize_form", "draw_buttons", "show_icons"};

TEST(LayoutOnShow, ATrialIsShownAndPaintedWithoutTouchingTheProgramsLayout) {
    BarLayout program;
    program.bar_color_text = "&HC0C0C0";
    LayoutOnShow on_show(program);
    RecordingBar bar;

    // The trial is a separate copy, so its changes can be checked against the unchanged program
    // layout below.
    BarLayout trial = program;
    trial.button_size = 40;
    trial.bar_color_text = "&H00FF00";
    on_show.show_trial_layout(bar, trial);
    EXPECT_EQ(bar.calls, repainted);
    EXPECT_EQ(on_show.shown().button_size, 40);
    EXPECT_EQ(bar.colour, 0x00FF00u);
    EXPECT_EQ(program.bar_color_text, "&HC0C0C0");

    bar.calls.clear();
    on_show.show_program_layout(bar);
    EXPECT_EQ(bar.calls, repainted);
    // Compares addresses, so shown() must refer to the program's own object, not to a copy of it.
    EXPECT_EQ(&on_show.shown(), &program);
    EXPECT_EQ(bar.colour, 0xC0C0C0u);
}

TEST(LayoutOnShow, AColourTextThatNamesNoColourShowsTheButtonFace) {
    BarLayout layout;
    layout.bar_color_text = "green";
    EXPECT_EQ(shown_colour(layout), button_face);
}

}  // namespace
}  // namespace tavilune
