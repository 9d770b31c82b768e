/*
 * Tracks the layout on trial, so the bar repaints only when the choice changes, and repaints from
 * the program's layout when OK or Cancel ends the trial.
 */
#include "core/dialogs/bar_settings_trial.h"

namespace tavilune {

void BarSettingsTrial::try_choice(const LayoutValues& values, ColourValue colour) {
    const BarLayout chosen = chosen_layout(values, colour);
    if (on_trial_ == chosen) return;
    on_trial_ = chosen;
    bar_.show_trial_layout(chosen);
}

void BarSettingsTrial::ok(const LayoutValues& values, ColourValue colour) {
    program_layout_ = chosen_layout(values, colour);
    on_trial_.reset();
    bar_.show_layout();
}

void BarSettingsTrial::cancel() {
    // A Cancel before any trial repaints nothing.
    if (!on_trial_) return;
    on_trial_.reset();
    bar_.show_layout();
}

}  // namespace tavilune
