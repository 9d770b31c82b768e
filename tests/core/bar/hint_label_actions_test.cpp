/*
 * Tests cover HintLabelActions, which handles a press, a release, keyboard activation and a
 * pointer move on the hint label. The shared window state holds the hint mode, and
 * RecordingEffects both logs the effects as strings and holds the label's visibility, look and
 * pointer. A release or an activation hides the label and restores its normal look. What it then
 * does depends on the hint mode, and for a release also on the mouse button. Exit and customize
 * hints act, while a tooltip, a row number or a notice does not.
 */
#include "core/bar/hint_label_actions.h"
#include "recording_effects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace tavilune {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testing::RecordingEffects;

// A label of 100 x 20 pixels: 1500 x 300 twips.
constexpr float label_width = 100;
constexpr float label_height = 20;
// This is the label's centre in twips: half of 1500 and half of 300.
constexpr float inside_x = 750;
constexpr float inside_y = 150;

class HintLabelActionsTest : public ::testing::Test {
protected:
    // Only the mode and the visibility are set; the label's look and the log are left as they are.
    void show(HintMode mode) {
        window.hint_mode = mode;
        effects.label_visible = true;
    }
    void click(MouseButton button, float x = inside_x, float y = inside_y) {
        actions.mouse_down();
        // Mouse coordinates are in twips, but the label size is given in pixels, so the action
        // must convert one of them before it tests whether the release is inside.
        actions.mouse_up(button, x, y, label_width, label_height);
    }

    BarWindowState window;
    BarLayout layout;
    // Members are built in declaration order, so window, layout and effects already exist when
    // actions takes references to them.
    RecordingEffects effects{window, layout};
    HintLabelActions actions{window, effects};
};

struct ReleaseCase {
    const char* name;
    HintMode mode;
    MouseButton button;
    bool confirm_answer;
    // These are the entries expected after the press, not counting the press beep.
    std::vector<std::string> log_after_press;
    friend void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.name; }
};

class HintLabelReleaseTest : public HintLabelActionsTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(HintLabelReleaseTest, ReleaseOnTheLabelHidesItInItsNormalLookAndActsOnWhatItShowed) {
    const ReleaseCase& c = GetParam();
    show(c.mode);
    effects.confirm_answer = c.confirm_answer;
    click(c.button);

    std::vector<std::string> expected;
    // A press on a row number or a notice gives no beep, so only the other modes begin with one.
    if (c.mode != HintMode::hint_row_number && c.mode != HintMode::hint_notice) expected.push_back("beep");
    expected.insert(expected.end(), c.log_after_press.begin(), c.log_after_press.end());
    EXPECT_THAT(effects.log, ElementsAreArray(expected));
    EXPECT_FALSE(effects.label_visible);
    EXPECT_EQ(effects.label_look, LabelLook::normal);
    // A release never changes the hint mode.
    EXPECT_EQ(window.hint_mode, c.mode);
}

// For an exit hint, a left click saves and ends. A right click asks for confirmation and ends at
// once only if the answer is yes, and a middle click does nothing. A customize hint opens the bar
// settings for any button.
INSTANTIATE_TEST_SUITE_P(
    Hints, HintLabelReleaseTest,
    ::testing::Values(
        ReleaseCase{"exit_left_saves_and_ends", HintMode::hint_exit, MouseButton::left, false, {"save and end"}},
        ReleaseCase{"exit_right_ok_ends_at_once", HintMode::hint_exit, MouseButton::right, true,
                    {"confirm", "end at once"}},
        ReleaseCase{"exit_right_cancel_keeps_the_bar", HintMode::hint_exit, MouseButton::right, false, {"confirm"}},
        ReleaseCase{"exit_middle_does_nothing", HintMode::hint_exit, MouseButton::middle, false, {}},
        ReleaseCase{"customize_left", HintMode::hint_customize, MouseButton::left, false, {"bar settings"}},
        ReleaseCase{"customize_right", HintMode::hint_customize, MouseButton::right, false, {"bar settings"}},
        ReleaseCase{"customize_middle", HintMode::hint_customize, MouseButton::middle, false, {"bar settings"}},
        ReleaseCase{"tooltip_does_nothing", HintMode::hint_tooltip, MouseButton::left, false, {}},
        ReleaseCase{"row_number_does_nothing", HintMode::hint_row_number, MouseButton::right, false, {}},
        ReleaseCase{"notice_does_nothing", HintMode::hint_notice, MouseButton::left, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintLabelActionsTest, PressGivesThePressedLookAndABeep) {
    show(HintMode::hint_exit);
    actions.mouse_down();
    EXPECT_EQ(effects.label_look, LabelLook::pressed);
    EXPECT_THAT(effects.log, ElementsAre("beep"));
}

TEST_F(HintLabelActionsTest, PressOnTheRowNumberOrANoticeHasNoPressedLookAndNoBeep) {
    for (const HintMode mode : {HintMode::hint_row_number, HintMode::hint_notice}) {
        show(mode);
        actions.mouse_down();
        EXPECT_EQ(effects.label_look, LabelLook::normal);
        EXPECT_THAT(effects.log, IsEmpty());
    }
}

TEST_F(HintLabelActionsTest, ReleaseOffTheLabelBacksOut) {
    // A release at x 1501 lies past the 1500-twip width, and one at y 301 lies past the 300-twip
    // height.
    const float off_the_label[][2] = {{-1, inside_y}, {inside_x, -1}, {1501, inside_y}, {inside_x, 301}};
    for (const auto& point : off_the_label) {
        show(HintMode::hint_exit);
        effects.log.clear();
        click(MouseButton::left, point[0], point[1]);
        // Only the press beep is logged: the release backs out, but it still hides the label.
        EXPECT_THAT(effects.log, ElementsAre("beep"));
        EXPECT_FALSE(effects.label_visible);
        EXPECT_EQ(effects.label_look, LabelLook::normal);
    }
}

TEST_F(HintLabelActionsTest, ReleaseOnTheLabelsEdgeCounts) {
    // Both corners, 0,0 and 1500,300, count as on the label, so the bounds are inclusive at each
    // end.
    const float edges[][2] = {{0, 0}, {1500, 300}};
    for (const auto& point : edges) {
        show(HintMode::hint_customize);
        effects.log.clear();
        click(MouseButton::left, point[0], point[1]);
        EXPECT_THAT(effects.log, ElementsAre("beep", "bar settings"));
    }
}

TEST_F(HintLabelActionsTest, ActivatingActsAsALeftClickWithoutThePressedLookOrTheBeep) {
    const struct {
        HintMode mode;
        std::vector<std::string> log;
    } cases[] = {
        {HintMode::hint_exit, {"save and end"}},
        {HintMode::hint_customize, {"bar settings"}},
        {HintMode::hint_tooltip, {}},
        {HintMode::hint_row_number, {}},
    };
    for (const auto& c : cases) {
        show(c.mode);
        effects.log.clear();
        actions.activate();
        EXPECT_THAT(effects.log, ElementsAreArray(c.log)) << static_cast<int>(c.mode);
        EXPECT_FALSE(effects.label_visible);
        EXPECT_EQ(effects.label_look, LabelLook::normal);
    }
}

// On any label except a tooltip, a move keeps the label shown and resets the pointer to an arrow.
TEST_F(HintLabelActionsTest, MoveOverATooltipHidesItAndOtherLabelsStay) {
    for (const HintMode mode :
         {HintMode::hint_row_number, HintMode::hint_exit, HintMode::hint_customize, HintMode::hint_notice}) {
        show(mode);
        effects.pointer = PointerShape::north_south;
        actions.mouse_move();
        EXPECT_TRUE(effects.label_visible);
        EXPECT_EQ(effects.pointer, PointerShape::arrow);
    }
    show(HintMode::hint_tooltip);
    actions.mouse_move();
    EXPECT_FALSE(effects.label_visible);
}

}  // namespace
}  // namespace tavilune
