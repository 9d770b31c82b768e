#pragma once

#include "core/bar/bar_painting.h"
#include "core/dialogs/bar_settings_form.h"
#include "core/model/colour.h"
#include "core/model/layout.h"

#include <optional>

namespace tavilune {

// What the bar-settings dialog does to the bar: while it is on show the bar tries each new
// choice of values and colour, "OK" makes the choice the program's layout and "Cancel" shows
// the bar as it was. Until the first trial the bar is left alone.
class BarSettingsTrial {
public:
    BarSettingsTrial(BarLayout& program_layout, BarPainting& bar) : program_layout_(program_layout), bar_(bar) {}

    // The scroll bars or the colour changed: the bar shows the choice, unless it already does.
    void try_choice(const LayoutValues& values, ColourValue colour);
    void ok(const LayoutValues& values, ColourValue colour);
    void cancel();

private:
    BarLayout& program_layout_;
    BarPainting& bar_;
    std::optional<BarLayout> on_trial_;
};

}  // namespace tavilune
