/*
 * Drives PressRouter with the button downs, moves, releases and losses the window system reports,
 * and checks which part of the bar each press goes to and how it ends. The checks read the logs of
 * RecordingEffects and RecordingPressEffects. The fixture wires a BarPointer for the buttons and
 * handle, HintLabelActions for the hint label and the press effects into one router over shared
 * window state. A table of press endings checks that each one leaves nothing pressed, drawn or
 * highlighted, and that a later click still launches. Further tests cover capture of a press by
 * the part it began on, handle dragging and hit testing of parts.
 */
#include "core/bar/press_router.h"
#include "default_layout_points.h"
#include "recording_effects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavilune {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testing::button_y;
using testing::left_margin_x;
using testing::over;
using testing::RecordingEffects;

// More points of the default layout: the exit hint's zone along the bottom edge at the
// left, its label at (1, 73).
constexpr float exit_zone_x = 40;
// A hover here with no button held brings up the exit hint, as show_exit_hint relies on.
constexpr float exit_zone_y = 80;
// A point inside the exit hint's label once that label shows.
constexpr float on_exit_label_x = 5;
constexpr float on_exit_label_y = 76;
// Inside the handle on both axes, which reaches up to 6.5 pixels as PartsUnderThePointer checks.
constexpr float on_handle = 3;
// Left of and above the window's client area.
constexpr float off_bar = -40;

// The held set reported while the press's own button is down; left_held + right_held stands for
// both.
constexpr HeldButtons left_held = held(MouseButton::left);
constexpr HeldButtons right_held = held(MouseButton::right);

// Logs what the router asks of the window into the bar's log, in order with the rest.
class RecordingPressEffects final : public PressEffects {
public:
    explicit RecordingPressEffects(RecordingEffects& bar) : bar_(bar) {}

    // The label as RecordingEffects keeps it, one small font's line high.
    LabelArea label_area() const override {
        // The router reads this area to tell a press on the label from one on the bar beneath it;
        // PartsUnderThePointer shows that a label at left 1 and width 116 reaches up to, but not
        // including, x 117.
        return {bar_.label_visible, bar_.label_position.left, bar_.label_position.top, bar_.label_width, 15};
    }
    // Each effect only appends to the shared log, so its entries interleave with the pressed,
    // raised and launch entries of RecordingEffects in the order they happened.
    void hold_pointer(BarPart part) override { bar_.log.push_back("hold for " + name_of(part)); }
    void let_pointer_go() override { bar_.log.push_back("let go"); }
    void grip_bar() override { bar_.log.push_back("grip"); }
    void bar_follows_pointer() override { bar_.log.push_back("follow"); }
    void bar_let_go() override { bar_.log.push_back("bar let go"); }

    // Gives the word logged after "hold for "; a value outside the three parts would log an empty
    // name.
    static std::string name_of(BarPart part) {
        switch (part) {
        case BarPart::bar: return "bar";
        case BarPart::label: return "label";
        case BarPart::handle: return "handle";
        }
        return "";
    }

private:
    RecordingEffects& bar_;
};

class PressRouterTest : public ::testing::Test {
protected:
    // Fills slot 3 so that a click over(3) has something to launch, as the "launch 3" entries
    // expect.
    PressRouterTest() {
        app.slot_table[3].command = "three";
        app.slot_table[3].name = "Three";
    }

    // Hovers the exit zone with no button held so the hint label appears, then clears the log so
    // that a case's expected entries start with its own press.
    void show_exit_hint() {
        router.move(no_button_held, exit_zone_x, exit_zone_y);
        effects.log.clear();
    }
    // A whole click as the window system reports it: the down, a move with the button held at the
    // same point, then the release with nothing left held.
    void click(MouseButton button, float x, float y) {
        router.button_down(button, Clicks::single, x, y);
        router.move(held(button), x, y);
        router.button_up(button, no_button_held, x, y);
    }

    // Members are built in declaration order and each takes references to those above it: effects
    // needs window and app.layout, and router needs pointer, label and press_effects. Reordering
    // these lines would hand out references to objects not yet built.
    AppState app;
    BarWindowState window;
    RecordingEffects effects{window, app.layout};
    RecordingPressEffects press_effects{effects};
    BarPointer pointer{app, window, effects};
    HintLabelActions label{window, effects};
    PressRouter router{pointer, label, press_effects};
};

// One step of what the window system reports.
struct Step {
    // down is a single click's down and double_down is the second down of a double click; lost
    // stands for press_lost and uses none of the other fields.
    enum Kind { down, double_down, move, up, lost } kind;
    MouseButton button = MouseButton::left;
    HeldButtons held = no_button_held;  // after the step
    float x = 0;
    float y = 0;
};

// Feeds each step to the router in order, mapping its kind to the matching call.
void run(PressRouter& router, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::down: router.button_down(step.button, Clicks::single, step.x, step.y); break;
        case Step::double_down: router.button_down(step.button, Clicks::double_click, step.x, step.y); break;
        case Step::move: router.move(step.held, step.x, step.y); break;
        case Step::up: router.button_up(step.button, step.held, step.x, step.y); break;
        case Step::lost: router.press_lost(); break;
        }
    }
}

// name labels the case in failure output through PrintTo and names the generated test; log is the
// whole expected log after the optional show_exit_hint.
struct EndedPressCase {
    const char* name;
    bool exit_hint_shown;
    std::vector<Step> steps;
    std::vector<std::string> log;
    friend void PrintTo(const EndedPressCase& c, std::ostream* out) { *out << c.name; }
};

class EndedPressTest : public PressRouterTest, public ::testing::WithParamInterface<EndedPressCase> {};

// However a press ends, nothing of it stays: the next click on a button launches it, and keys
// and a screen reader's Press, which wait for the end of a press, are taken.
TEST_P(EndedPressTest, EndsAsTheTableSaysAndLeavesTheBarReadyForTheNextClick) {
    const EndedPressCase& c = GetParam();
    if (c.exit_hint_shown) show_exit_hint();
    run(router, c.steps);
    EXPECT_THAT(effects.log, ElementsAreArray(c.log));
    // No press is left behind: no pressed column, nothing drawn pressed, and the label back to its
    // normal look.
    EXPECT_EQ(window.pressed_column, column_none);
    EXPECT_FALSE(window.pressed_drawn);
    EXPECT_EQ(effects.label_look, LabelLook::normal);

    // From here a plain hover must log nothing, and a full click on slot 3 must log the complete
    // hold, press, let go, raise and launch sequence of a fresh press.
    effects.log.clear();
    router.move(no_button_held, over(3), button_y);
    EXPECT_THAT(effects.log, IsEmpty()) << "hovering the button draws it pressed";
    click(MouseButton::left, over(3), button_y);
    EXPECT_THAT(effects.log, ElementsAre("hold for bar", "pressed 3", "let go", "raised 3", "launch 3"));
}

// Points to read in the table: carrying a button press off the bar raises the button while it is
// still held, so "raised 3" comes before "let go". A second loss logs nothing more. The second
// down of a double click is held and let go without drawing or launching. A label press beeps on
// its down. Only a left handle drag makes the bar follow and then be let go.
INSTANTIATE_TEST_SUITE_P(
    Presses, EndedPressTest,
    ::testing::Values(
        EndedPressCase{"button_press_lost",
                       false,
                       {{Step::down, MouseButton::left, left_held, over(3), button_y}, {Step::lost}},
                       {"hold for bar", "pressed 3", "let go", "raised 3"}},
        EndedPressCase{"button_press_lost_twice",
                       false,
                       {{Step::down, MouseButton::left, left_held, over(3), button_y}, {Step::lost}, {Step::lost}},
                       {"hold for bar", "pressed 3", "let go", "raised 3"}},
        EndedPressCase{"button_press_then_a_move_with_no_button_held",
                       false,
                       {{Step::down, MouseButton::left, left_held, over(3), button_y},
                        {Step::move, MouseButton::left, no_button_held, over(3), button_y}},
                       {"hold for bar", "pressed 3", "let go", "raised 3"}},
        EndedPressCase{"button_press_carried_off_the_bar_then_lost",
                       false,
                       {{Step::down, MouseButton::right, right_held, over(3), button_y},
                        {Step::move, MouseButton::right, right_held, off_bar, off_bar},
                        {Step::lost}},
                       {"hold for bar", "pressed 3", "raised 3", "let go"}},
        EndedPressCase{"margin_press_lost_switches_no_row",
                       false,
                       {{Step::down, MouseButton::left, left_held, left_margin_x, button_y}, {Step::lost}},
                       {"hold for bar", "let go"}},
        EndedPressCase{"a_release_after_the_loss_does_nothing",
                       false,
                       {{Step::down, MouseButton::left, left_held, over(3), button_y},
                        {Step::lost},
                        {Step::up, MouseButton::left, no_button_held, over(3), button_y}},
                       {"hold for bar", "pressed 3", "let go", "raised 3"}},
        EndedPressCase{"double_click_is_one_press",
                       false,
                       {{Step::down, MouseButton::left, left_held, over(3), button_y},
                        {Step::up, MouseButton::left, no_button_held, over(3), button_y},
                        {Step::double_down, MouseButton::left, left_held, over(3), button_y},
                        {Step::up, MouseButton::left, no_button_held, over(3), button_y}},
                       {"hold for bar", "pressed 3", "let go", "raised 3", "launch 3", "hold for bar", "let go"}},
        EndedPressCase{"label_press_lost",
                       true,
                       {{Step::down, MouseButton::left, left_held, on_exit_label_x, on_exit_label_y}, {Step::lost}},
                       {"hold for label", "beep", "let go"}},
        EndedPressCase{"label_press_then_a_move_with_no_button_held",
                       true,
                       {{Step::down, MouseButton::left, left_held, on_exit_label_x, on_exit_label_y},
                        {Step::move, MouseButton::left, no_button_held, on_exit_label_x, on_exit_label_y}},
                       {"hold for label", "beep", "let go"}},
        EndedPressCase{"left_handle_press_lost_lets_go_of_the_bar",
                       false,
                       {{Step::down, MouseButton::left, left_held, on_handle, on_handle},
                        {Step::move, MouseButton::left, left_held, 30, 30},
                        {Step::lost}},
                       {"hold for handle", "grip", "follow", "let go", "bar let go"}},
        EndedPressCase{"right_handle_press_lost_moved_nothing",
                       false,
                       {{Step::down, MouseButton::right, right_held, on_handle, on_handle},
                        {Step::move, MouseButton::right, right_held, 30, 30},
                        {Step::lost}},
                       {"hold for handle", "grip", "let go"}}),
    [](const ::testing::TestParamInfo<EndedPressCase>& info) { return std::string(info.param.name); });

// A lost label press hides the label, puts its look back to normal and ends the press, so the
// later release logs nothing, and in particular no "save and end".
TEST_F(PressRouterTest, ALostLabelPressHidesTheLabelInItsNormalLookAndActsOnNothing) {
    show_exit_hint();
    router.button_down(MouseButton::left, Clicks::single, on_exit_label_x, on_exit_label_y);
    ASSERT_EQ(effects.label_look, LabelLook::pressed);
    router.press_lost();
    EXPECT_FALSE(effects.label_visible);
    EXPECT_EQ(effects.label_look, LabelLook::normal);
    router.button_up(MouseButton::left, no_button_held, on_exit_label_x, on_exit_label_y);
    EXPECT_THAT(effects.log, ElementsAre("hold for label", "beep", "let go"));
}

// A label press holds the pointer for the label: a move over a button sets no hover column, and
// the release over the label ends the program with row_offset still 0.
TEST_F(PressRouterTest, APressOnTheLabelKeepsItsMovesAndReleaseWhereverThePointerGoes) {
    show_exit_hint();
    router.button_down(MouseButton::left, Clicks::single, on_exit_label_x, on_exit_label_y);
    router.move(left_held, over(3), button_y);
    EXPECT_EQ(window.hover_column, column_none) << "the move went to the buttons";
    router.button_up(MouseButton::left, no_button_held, on_exit_label_x, on_exit_label_y);
    EXPECT_THAT(effects.log, ElementsAre("hold for label", "beep", "let go", "save and end"));
    EXPECT_EQ(window.row_offset, 0);
}

TEST_F(PressRouterTest, AButtonPressKeepsItsReleaseOverTheHandleOrTheLabel) {
    const struct {
        const char* name;
        bool exit_hint_shown;
        float x, y;
    } cases[] = {{"handle", false, on_handle, on_handle}, {"label", true, on_exit_label_x, on_exit_label_y}};
    // The loop reuses one fixture, so the second case shows the hint after the first case's press
    // has ended; each case clears the log first.
    for (const auto& c : cases) {
        if (c.exit_hint_shown) show_exit_hint();
        effects.log.clear();
        router.button_down(MouseButton::left, Clicks::single, over(3), button_y);
        router.move(left_held, c.x, c.y);
        router.button_up(MouseButton::left, no_button_held, c.x, c.y);
        // Leaving the button raises it while the button is still held, and a release off the
        // button launches nothing.
        EXPECT_THAT(effects.log, ElementsAre("hold for bar", "pressed 3", "raised 3", "let go")) << c.name;
    }
}

// Trace: the left down on the handle grips; the left-only move follows; the move with both buttons
// held does not; the right release does not end the press; the next left-only move follows again;
// the left release lets go of the pointer and then of the bar. That gives two "follow" entries.
TEST_F(PressRouterTest, TheBarFollowsAHandlePressOnlyWithTheLeftButtonAloneAndIsLetGoOnItsRelease) {
    router.button_down(MouseButton::left, Clicks::single, on_handle, on_handle);
    router.move(left_held, 30, 30);
    router.move(left_held + right_held, 40, 40);
    router.button_up(MouseButton::right, left_held, 40, 40);
    router.move(left_held, 50, 50);
    router.button_up(MouseButton::left, no_button_held, 50, 50);
    EXPECT_THAT(effects.log, ElementsAre("hold for handle", "grip", "follow", "follow", "let go", "bar let go"));

    effects.log.clear();
    router.move(left_held, on_handle, on_handle);
    EXPECT_THAT(effects.log, IsEmpty()) << "a held button from elsewhere moves no bar";
}

// The right down arrives while the handle press is under way, so it holds nothing new, draws no
// button pressed and leaves pressed_column unset.
TEST_F(PressRouterTest, ASecondButtonGoesToThePartThePressBeganOn) {
    router.button_down(MouseButton::left, Clicks::single, on_handle, on_handle);
    router.button_down(MouseButton::right, Clicks::single, over(3), button_y);
    EXPECT_THAT(effects.log, ElementsAre("hold for handle", "grip"));
    EXPECT_EQ(window.pressed_column, column_none);
}

// The router saw no down, so a held move and a release begun elsewhere log nothing and switch no
// row.
TEST_F(PressRouterTest, AReleaseOfAPressBegunElsewhereDoesNothing) {
    router.move(left_held, left_margin_x, button_y);
    router.button_up(MouseButton::left, no_button_held, left_margin_x, button_y);
    EXPECT_THAT(effects.log, IsEmpty());
    EXPECT_EQ(window.row_offset, 0);
}

// The first hover over button 3 shows its tooltip in the label; leaving mid-press keeps the
// tooltip, and only leaving after the release hides it.
TEST_F(PressRouterTest, LeavingTheWindowHidesTheTooltipOnlyWithNoPressUnderWay) {
    router.move(no_button_held, over(3), button_y);
    router.button_down(MouseButton::left, Clicks::single, over(3), button_y);
    router.pointer_left();
    EXPECT_TRUE(effects.label_visible);
    router.button_up(MouseButton::left, no_button_held, over(3), button_y);
    router.pointer_left();
    EXPECT_FALSE(effects.label_visible);
}

// The handle takes points from 0 up to 6.5 on both axes, with 7 already bar; a visible label lies
// above the handle and the buttons, while a hidden one covers nothing.
TEST_F(PressRouterTest, PartsUnderThePointer) {
    const struct {
        const char* name;
        bool label_shown;
        float x, y;
        BarPart part;
    } cases[] = {
        {"the handle's first pixel", false, 0, 0, BarPart::handle},
        {"the handle's last pixel", false, 6.5f, 6.5f, BarPart::handle},
        {"right of the handle", false, 7, 3, BarPart::bar},
        {"below the handle", false, 3, 7, BarPart::bar},
        {"a button", false, over(3), button_y, BarPart::bar},
        {"the label", true, 50, 10, BarPart::label},
        {"the label over the handle", true, 3, 3, BarPart::label},
        {"the label's far edge", true, 117, 10, BarPart::bar},
        {"a hidden label over the handle", false, 3, 3, BarPart::handle},
    };
    for (const auto& c : cases) {
        // Each case sets the label's state afresh because effects is shared across the loop; the
        // label starts at (1, 2), is 116 wide and is 15 high through label_area.
        effects.label_visible = c.label_shown;
        effects.label_position = {1, 2};
        effects.label_width = 116;
        EXPECT_EQ(router.part_at(c.x, c.y), c.part) << c.name;
    }
}

}  // namespace
}  // namespace tavilune
