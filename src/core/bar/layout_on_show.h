#pragma once

#include "core/bar/bar_painting.h"
#include "core/model/colour.h"
#include "core/model/layout.h"

#include <optional>

namespace tavilune {

// The colour the bar shows for `layout`. A colour text that names no colour is kept to be
// written back; meanwhile the bar shows the button face.
ColourValue shown_colour(const BarLayout& layout);

// The layout a bar window shows: the program's, or one on trial while the bar-settings
// dialog shows its values. The program's layout is never touched by a trial.
class LayoutOnShow {
public:
    explicit LayoutOnShow(const BarLayout& program_layout) : program_layout_(program_layout) {}

    const BarLayout& shown() const { return trial_ ? *trial_ : program_layout_; }
    // A bar window's show_layout and show_trial_layout: `bar` repainted for what it now shows.
    void show_program_layout(BarPainting& bar);
    void show_trial_layout(BarPainting& bar, const BarLayout& trial);

private:
    const BarLayout& program_layout_;
    std::optional<BarLayout> trial_;
};

}  // namespace tavilune
