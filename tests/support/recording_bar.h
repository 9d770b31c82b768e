#pragma once

#include "core/bar/bar_painting.h"
#include "core/model/colour.h"

#include <optional>
#include <string>
#include <vector>

namespace tavilune::testing {

// A bar that records which of its drawing procedures the dialogs call, in order, and
// keeps the background colour it was given and the layout it shows on trial.
class RecordingBar : public BarPainting {
public:
    void draw_buttons() override { calls.push_back("draw_buttons"); }
    void draw_interior() override { calls.push_back("draw_interior"); }
    void show_icons() override { calls.push_back("show_icons"); }
    void resize_form() override { calls.push_back("resize_form"); }
    void set_background_colour(ColourValue value) override {
        calls.push_back("set_background_colour");
        colour = value;
    }
    ColourValue background_colour() const override { return colour; }
    void show_layout() override {
        calls.push_back("show_layout");
        trial.reset();
    }
    void show_trial_layout(const BarLayout& layout) override {
        calls.push_back("show_trial_layout");
        trial = layout;
    }

    ColourValue colour = button_face;
    std::optional<BarLayout> trial;
    std::vector<std::string> calls;
};

}  // namespace tavilune::testing
