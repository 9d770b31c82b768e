/*
 * Tests BarSettingsTrial, which previews dialog choices on the bar while leaving the program's
 * layout alone until OK. The fixture hands it the program's layout and a RecordingBar, which logs
 * each call by name and keeps the last trial layout. try_choice shows a choice only when it
 * differs from the last one tried. ok stores its own arguments and shows them as the program's
 * layout. cancel restores the bar only if something was tried.
 */
#include "core/dialogs/bar_settings_trial.h"
#include "support/recording_bar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavilune {
namespace {

using ::testing::ElementsAre;

// trial is declared last because members are built in declaration order, and it binds to
// program_layout and bar, which must exist first.
class BarSettingsTrialTest : public ::testing::Test {
protected:
    BarLayout program_layout;
    testing::RecordingBar bar;
    BarSettingsTrial trial{program_layout, bar};
};

TEST_F(BarSettingsTrialTest, EachNewChoiceIsTriedOnTheBarOnceAndTheProgramsLayoutStays) {
    trial.try_choice({45, 6, 12, 18}, button_face);
    // An identical second try is not shown again.
    trial.try_choice({45, 6, 12, 18}, button_face);
    ASSERT_TRUE(bar.trial);
    EXPECT_EQ(bar.trial->button_size, 45);
    // A change of colour alone counts as a new choice and is shown.
    trial.try_choice({45, 6, 12, 18}, 255);
    EXPECT_EQ(bar.trial->bar_color_text, "255");
    EXPECT_THAT(bar.calls, ElementsAre("show_trial_layout", "show_trial_layout"));
    EXPECT_EQ(program_layout, BarLayout{});
}

TEST_F(BarSettingsTrialTest, OkStoresTheChoiceAndShowsItAsTheProgramsLayout) {
    trial.try_choice({61, 6, 12, 18}, button_face);
    // ok stores the values passed to it, not the last ones tried.
    trial.ok({61, 30, 0, 200}, 255);
    EXPECT_EQ(program_layout.button_size, 61);
    EXPECT_EQ(program_layout.button_spacing, 30);
    EXPECT_EQ(program_layout.vertical_border, 0);
    EXPECT_EQ(program_layout.horizontal_border, 200);
    EXPECT_EQ(program_layout.bar_color_text, "255");
    EXPECT_THAT(bar.calls, ElementsAre("show_trial_layout", "show_layout"));
    EXPECT_FALSE(bar.trial);
}

TEST_F(BarSettingsTrialTest, CancelShowsTheBarAsItWasOnlyAfterATrial) {
    // cancel with nothing tried makes no call on the bar at all.
    trial.cancel();
    EXPECT_TRUE(bar.calls.empty()) << "nothing was tried: the bar is left alone";

    trial.try_choice({61, 6, 12, 18}, button_face);
    trial.cancel();
    EXPECT_THAT(bar.calls, ElementsAre("show_trial_layout", "show_layout"));
    EXPECT_FALSE(bar.trial);
    EXPECT_EQ(program_layout, BarLayout{});
}

// After a cancel the bar shows the program's layout again, so repeating the earlier choice must be
// shown anew.
TEST_F(BarSettingsTrialTest, AChoiceTakenBackToTheStartIsTriedAgainAfterACancel) {
    trial.try_choice({61, 6, 12, 18}, button_face);
    trial.cancel();
    trial.try_choice({61, 6, 12, 18}, button_face);
    EXPECT_THAT(bar.calls, ElementsAre("show_trial_layout", "show_layout", "show_trial_layout"));
}

}  // namespace
}  // namespace tavilune
