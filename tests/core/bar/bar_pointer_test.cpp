/*
 * Drives BarPointer with presses, moves, releases and leave events. A RecordingEffects logs
 * presses, raises, launches, properties, row switches and carries, and records the label's
 * caption, position, visibility and placement steps. mouse_down stores the pressed column (a
 * button, column_outside or column_none) in BarWindowState. Later moves raise, re-press or carry
 * that button, and mouse_up acts only when the release matches where the press began. The single
 * label shows a tooltip, a row number, an exit or customize hint, or a notice, and hint_mode
 * records which one. From the layout's numbers, buttons are 54 pixels wide and start at x 12, one
 * every 60 pixels.
 */
#include "core/bar/bar_pointer.h"
#include "default_layout_points.h"
#include "recording_effects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace tavilune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::button_y;
using testing::left_margin_x;
using testing::over;
using testing::RecordingEffects;

// Button 0 spans x 12 to 66 and button 1 starts at 72, so x 68 is in the gap between them.
constexpr float gap_x = 68;
// Lies above the button row: a click over column 4 at this height switches rows.
constexpr float top_margin_y = 8;

class BarPointerTest : public ::testing::Test {
protected:
    // Takes a layout so a fixture can change it, as NoBorderTest does. The layout is stored in app
    // before the effects are built because they measure against app.layout.
    explicit BarPointerTest(BarLayout layout = {}) {
        app.layout = layout;
        effects = std::make_unique<RecordingEffects>(window, app.layout);
        pointer = std::make_unique<BarPointer>(app, window, *effects);
    }

    // Sends a move with the button held between press and release, as a real click does, because
    // moves behave differently while a button is held.
    void click(MouseButton button, float x, float y) {
        pointer->mouse_down(x, y);
        pointer->mouse_move(held(button), x, y);
        pointer->mouse_up(button, x, y);
    }
    // Takes an absolute slot index, not a column: the button at a column shows slot row_offset +
    // column.
    void name_slot(int slot, const std::string& name) { app.slot_table[static_cast<std::size_t>(slot)].name = name; }

    AppState app;
    BarWindowState window;
    std::unique_ptr<RecordingEffects> effects;
    std::unique_ptr<BarPointer> pointer;
};

// Offset 20 plus column 3 gives slot 23. The button is drawn sunken on press and raised on release
// before its slot launches.
TEST_F(BarPointerTest, LeftClickOnAButtonDrawsItSunkenThenRaisedAndLaunchesItsSlot) {
    window.row_offset = 20;
    pointer->mouse_down(over(3), button_y);
    EXPECT_EQ(window.pressed_column, 3);
    EXPECT_THAT(effects->log, ElementsAre("pressed 3"));

    pointer->mouse_up(MouseButton::left, over(3), button_y);
    EXPECT_THAT(effects->log, ElementsAre("pressed 3", "raised 3", "launch 23"));
    EXPECT_EQ(window.pressed_column, column_none);
}

// Offset 40 plus column 7 gives slot 47. The hover tooltip is hidden before the properties open.
TEST_F(BarPointerTest, RightReleaseOverThePressedButtonOpensItsPropertiesWithTheLabelHidden) {
    window.row_offset = 40;
    name_slot(47, "Editor");
    pointer->mouse_move(no_button_held, over(7), button_y);
    ASSERT_TRUE(effects->label_visible);

    click(MouseButton::right, over(7), button_y);
    EXPECT_THAT(effects->log, ElementsAre("pressed 7", "raised 7", "properties 47"));
    EXPECT_FALSE(effects->label_visible);
}

TEST_F(BarPointerTest, MiddleReleaseOverThePressedButtonOnlyRaisesIt) {
    click(MouseButton::middle, over(0), button_y);
    EXPECT_THAT(effects->log, ElementsAre("pressed 0", "raised 0"));
}

// While the press moves over button 5, button 3 is raised and button 5's tooltip shows. Coming
// back presses button 3 again, so the release launches it.
TEST_F(BarPointerTest, LeavingThePressedButtonRaisesItAndComingBackPressesItAgain) {
    name_slot(5, "Five");
    pointer->mouse_down(over(3), button_y);
    pointer->mouse_move(held(MouseButton::left), over(5), button_y);
    EXPECT_THAT(effects->log, ElementsAre("pressed 3", "raised 3"));
    EXPECT_TRUE(effects->label_visible);
    EXPECT_EQ(effects->caption, "Five");

    pointer->mouse_move(held(MouseButton::left), over(3), button_y);
    pointer->mouse_up(MouseButton::left, over(3), button_y);
    EXPECT_THAT(effects->log, ElementsAre("pressed 3", "raised 3", "pressed 3", "raised 3", "launch 3"));
}

// The release is away from the pressed button, so nothing launches, and the press is still ended.
TEST_F(BarPointerTest, ReleaseOverAnotherButtonLaunchesNothing) {
    pointer->mouse_down(over(3), button_y);
    pointer->mouse_move(held(MouseButton::left), over(5), button_y);
    pointer->mouse_up(MouseButton::left, over(5), button_y);
    EXPECT_THAT(effects->log, ElementsAre("pressed 3", "raised 3"));
    EXPECT_EQ(window.pressed_column, column_none);
}

// Moves within the pressed button, even onto another of its pixels, neither raise it nor press it
// again.
TEST_F(BarPointerTest, MovingWithinThePressedButtonDrawsNothingMore) {
    pointer->mouse_down(over(2), button_y);
    pointer->mouse_move(held(MouseButton::left), over(2) + 5, button_y);
    pointer->mouse_move(held(MouseButton::left), over(2) + 6, button_y + 3);
    EXPECT_THAT(effects->log, ElementsAre("pressed 2"));
}

// A press in a gap or margin records column_outside. Releasing over a button then neither launches
// it nor switches the row.
TEST_F(BarPointerTest, PressOutsideTheButtonsReleasedOverAButtonDoesNothing) {
    for (const float press_x : {gap_x, left_margin_x}) {
        effects->log.clear();
        pointer->mouse_down(press_x, button_y);
        EXPECT_EQ(window.pressed_column, column_outside);
        pointer->mouse_move(held(MouseButton::left), over(1), button_y);
        pointer->mouse_up(MouseButton::left, over(1), button_y);
        EXPECT_THAT(effects->log, IsEmpty()) << press_x;
        EXPECT_EQ(window.pressed_column, column_none);
        EXPECT_EQ(window.row_offset, 0);
    }
}

// With no recorded press, a release over a button or a margin does nothing.
TEST_F(BarPointerTest, ReleaseWithNoPressRecordedDoesNothing) {
    pointer->mouse_up(MouseButton::left, over(4), button_y);
    pointer->mouse_up(MouseButton::left, left_margin_x, button_y);
    EXPECT_THAT(effects->log, IsEmpty());
    EXPECT_EQ(window.row_offset, 0);
}

struct RowSwitchCase {
    const char* name;
    MouseButton button;
    int row_offset_before;
    int row_offset_after;
    const char* caption;
    // Lets gtest name a failing case by its name instead of dumping its bytes.
    friend void PrintTo(const RowSwitchCase& c, std::ostream* out) { *out << c.name; }
};

class RowSwitchTest : public BarPointerTest, public ::testing::WithParamInterface<RowSwitchCase> {};

// hover_column is set beforehand so the test can show that a switch clears it. The label's width
// depends on its caption, so half of it is subtracted from the centre.
TEST_P(RowSwitchTest, ClickInAMarginSwitchesRowAndShowsTheRowNumber) {
    const RowSwitchCase& c = GetParam();
    window.row_offset = static_cast<std::int16_t>(c.row_offset_before);
    window.hover_column = 4;
    click(c.button, left_margin_x, button_y);

    EXPECT_EQ(window.row_offset, c.row_offset_after);
    EXPECT_THAT(effects->log, ElementsAre("new row " + std::to_string(c.row_offset_after)));
    EXPECT_EQ(effects->caption, c.caption);
    EXPECT_TRUE(effects->label_visible);
    EXPECT_EQ(window.hint_mode, HintMode::hint_row_number);
    EXPECT_EQ(window.hover_column, column_none);
    EXPECT_EQ(window.pressed_column, column_none);
    // Centred one pixel left of the last button's centre: 618 - 12 - 27 - w / 2 - 1.
    EXPECT_FLOAT_EQ(effects->label_position.left, 578 - effects->label_width / 2);
    EXPECT_FLOAT_EQ(effects->label_position.top, 0);
}

// Left and middle buttons go to the next row and the right button to the previous one, wrapping
// between offsets 0 and 90. The caption is offset / 10 + 1, so offset 50 gives "Row No. 6" before
// a right click takes it to 40, "Row No. 5".
INSTANTIATE_TEST_SUITE_P(
    Buttons, RowSwitchTest,
    ::testing::Values(RowSwitchCase{"left_next", MouseButton::left, 0, 10, "Row No. 2"},
                      RowSwitchCase{"left_wraps_to_first", MouseButton::left, 90, 0, "Row No. 1"},
                      RowSwitchCase{"right_wraps_to_last", MouseButton::right, 0, 90, "Row No. 10"},
                      RowSwitchCase{"right_previous", MouseButton::right, 50, 40, "Row No. 5"},
                      RowSwitchCase{"middle_next", MouseButton::middle, 30, 40, "Row No. 5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each of the six clicks moves one row on: x 612 is past button 9's right end at 606, and y 71 and
// 85 are below the buttons, so the offset goes from 0 to 60.
TEST_F(BarPointerTest, ClicksInTheGapsAndEveryMarginSwitchRows) {
    const float points[][2] = {{gap_x, button_y}, {left_margin_x, button_y}, {612, button_y},
                               {over(4), top_margin_y}, {over(4), 71}, {over(4), 85}};
    for (const auto& point : points) click(MouseButton::left, point[0], point[1]);
    EXPECT_EQ(window.row_offset, 60);
}

// A press in the margin released at x -1 or 619, or at y -3 or 91, is outside the window and
// switches nothing.
TEST_F(BarPointerTest, ReleaseOutsideTheWindowSwitchesNothing) {
    const float outside[][2] = {{-1, button_y}, {left_margin_x, -3}, {619, button_y}, {left_margin_x, 91}};
    for (const auto& point : outside) {
        pointer->mouse_down(left_margin_x, button_y);
        pointer->mouse_move(held(MouseButton::left), point[0], point[1]);
        pointer->mouse_up(MouseButton::left, point[0], point[1]);
        EXPECT_EQ(window.pressed_column, column_none);
    }
    EXPECT_EQ(window.row_offset, 0);
    EXPECT_THAT(effects->log, IsEmpty());
}

// x 618 and y 90 still lie inside the client area, so this release switches to offset 10.
TEST_F(BarPointerTest, ReleaseOnTheClientAreasFarEdgeStillCounts) {
    click(MouseButton::left, 618, 90);
    EXPECT_EQ(window.row_offset, 10);
}

// Only the left button is held here, but the press still ends with no launch.
TEST_F(BarPointerTest, PressedButtonReleasedOutsideTheWindowStaysRaisedAndLaunchesNothing) {
    pointer->mouse_down(over(6), button_y);
    pointer->mouse_move(held(MouseButton::left), over(6), -20);
    pointer->mouse_up(MouseButton::left, over(6), -20);
    EXPECT_THAT(effects->log, ElementsAre("pressed 6", "raised 6"));
    EXPECT_EQ(window.pressed_column, column_none);
}

// A press outside the buttons sets the north-south pointer. The pointer keeps that shape through
// held moves and the release, and only the first move with no button held restores the arrow.
TEST_F(BarPointerTest, PressOutsideTheButtonsKeepsTheSizingPointerUntilTheFirstMoveAfterRelease) {
    effects->pointer = PointerShape::arrow;
    pointer->mouse_down(left_margin_x, button_y);
    EXPECT_EQ(effects->pointer, PointerShape::north_south);
    pointer->mouse_move(held(MouseButton::left), over(2), button_y);
    pointer->mouse_move(held(MouseButton::left), gap_x, button_y);
    EXPECT_EQ(effects->pointer, PointerShape::north_south);
    pointer->mouse_up(MouseButton::left, left_margin_x, -10);
    EXPECT_EQ(effects->pointer, PointerShape::north_south);
    pointer->mouse_move(no_button_held, left_margin_x, button_y);
    EXPECT_EQ(effects->pointer, PointerShape::arrow);
}

// A press on a button changes neither the pointer shape nor the label's caption.
TEST_F(BarPointerTest, PressOnAButtonLeavesPointerAndLabelAlone) {
    name_slot(1, "One");
    pointer->mouse_move(no_button_held, over(1), button_y);
    effects->pointer = PointerShape::north_south;
    const int changes = effects->caption_changes;
    pointer->mouse_down(over(1), button_y);
    EXPECT_EQ(effects->pointer, PointerShape::north_south);
    EXPECT_EQ(effects->caption_changes, changes);
    EXPECT_TRUE(effects->label_visible);
}

// Button 2 starts at 12 + 2 * 60 = 132, so its centre is 132 + 27. A 26-pixel label is therefore
// placed at 159 - 13 = 146.
TEST_F(BarPointerTest, TooltipShowsTheNameAboveItsButtonOnceAColumnIsReached) {
    name_slot(2, "Mail");
    pointer->mouse_move(no_button_held, over(2), button_y);
    EXPECT_TRUE(effects->label_visible);
    EXPECT_EQ(effects->caption, "Mail");
    EXPECT_EQ(effects->pointer, PointerShape::arrow);
    EXPECT_EQ(window.hover_column, 2);
    EXPECT_EQ(window.hint_mode, HintMode::hint_tooltip);
    // Centred on the button's 54 pixels from x 132; the label is 26 pixels wide.
    EXPECT_FLOAT_EQ(effects->label_position.left, 132 + 27 - 13);
    EXPECT_FLOAT_EQ(effects->label_position.top, 0);

    // A move within the same button keeps the caption, so caption_changes stays 1.
    pointer->mouse_move(no_button_held, over(2) + 10, button_y + 10);
    EXPECT_EQ(effects->caption_changes, 1);
}

// The label sizes itself to its caption, so its width, and with it its left, is known
// only once the caption is set; the top comes first.
TEST_F(BarPointerTest, LabelIsPlacedTopFirstThenCaptionedMeasuredAndPlacedAcross) {
    // A tooltip and a row number both set the top first. The hot-zone hint at (40, 80) is
    // captioned and placed across before its top.
    name_slot(2, "Mail");
    pointer->mouse_move(no_button_held, over(2), button_y);
    EXPECT_THAT(effects->label_steps, ElementsAre("top", "caption", "left", "show"));

    effects->label_steps.clear();
    click(MouseButton::left, left_margin_x, button_y);
    EXPECT_THAT(effects->label_steps, ElementsAre("top", "caption", "left", "show"));

    effects->label_steps.clear();
    pointer->mouse_move(no_button_held, 40, 80);
    EXPECT_THAT(effects->label_steps, ElementsAre("caption", "left", "top", "show"));
}

// At offset 30, column 1 shows slot 31, not slot 1. Slot 99 has a command, so slot 32 has no name
// and no caption, and its label hides; its hover and tooltip mode are still recorded.
TEST_F(BarPointerTest, TooltipOfTheVisibleRowsSlotAndHiddenForAnUnnamedSlot) {
    app.slot_table[99].command = "/usr/bin/editor";
    window.row_offset = 30;
    name_slot(31, "Thirty-one");
    name_slot(1, "One");
    pointer->mouse_move(no_button_held, over(1), button_y);
    EXPECT_EQ(effects->caption, "Thirty-one");
    pointer->mouse_move(no_button_held, over(2), button_y);
    EXPECT_FALSE(effects->label_visible);
    EXPECT_EQ(window.hover_column, 2);
    EXPECT_EQ(window.hint_mode, HintMode::hint_tooltip);
}

// tooltip_caption gives the how-to caption to an unnamed slot only while no slot in the table has
// a command. A command in any row, such as slot 55, empties it, and a name always wins. The
// fixture's app has no commands, so hovering over column 4 shows the how-to caption.
TEST_F(BarPointerTest, UntilAnySlotHoldsACommandAnEmptyButtonSaysHowToBegin) {
    const struct {
        const char* what;
        int slot_with_command;  // -1: none
        const char* name_of_hovered;
        const char* caption;  // "": no tooltip
    } cases[] = {
        {"a bar with no program yet", -1, "", "Right-click to choose a program"},
        {"a program in another row", 55, "", ""},
        {"a program in this row", 3, "", ""},
        {"a named empty slot on a bar with no program yet", -1, "Later", "Later"},
    };
    for (const auto& c : cases) {
        AppState fresh;
        if (c.slot_with_command >= 0) fresh.slot_table[static_cast<std::size_t>(c.slot_with_command)].command = "/bin/true";
        fresh.slot_table[1].name = c.name_of_hovered;
        EXPECT_EQ(tooltip_caption(fresh.slot_table, 1), c.caption) << c.what;
    }
    pointer->mouse_move(no_button_held, over(4), button_y);
    EXPECT_TRUE(effects->label_visible);
    EXPECT_EQ(effects->caption, "Right-click to choose a program");
}

TEST_F(BarPointerTest, TooltipOfAnEmptySlotWithANameStillShows) {
    name_slot(0, "Not yet set up");
    // A slot with only a name still counts as empty.
    ASSERT_TRUE(is_empty(app.slot_table[0]));
    pointer->mouse_move(no_button_held, over(0), button_y);
    EXPECT_TRUE(effects->label_visible);
}

// A 30-character caption would run past the client area, so the label is moved left until its
// right edge is at 618.
TEST_F(BarPointerTest, TooltipStaysInsideTheClientArea) {
    name_slot(9, std::string(30, 'x'));
    pointer->mouse_move(no_button_held, over(9), button_y);
    EXPECT_FLOAT_EQ(effects->label_position.left + effects->label_width, 618);
}

struct HotZoneCase {
    const char* name;
    float x;
    float y;
    HeldButtons buttons;
    bool shows_hint;
    const char* caption;
    float left;
    friend void PrintTo(const HotZoneCase& c, std::ostream* out) { *out << c.name; }
};

class HotZoneTest : public BarPointerTest, public ::testing::WithParamInterface<HotZoneCase> {};

// A tooltip is shown first so the case can show the move hiding it. Each hint has a fixed left of
// 1 or 200 and a top of 73, wherever the pointer is in its zone. Just outside a zone, or with any
// button held, the label hides and the hover is cleared.
TEST_P(HotZoneTest, MoveWithNoPressUnderWay) {
    const HotZoneCase& c = GetParam();
    name_slot(0, "Tooltip");
    pointer->mouse_move(no_button_held, over(0), button_y);
    ASSERT_TRUE(effects->label_visible);

    pointer->mouse_move(c.buttons, c.x, c.y);
    EXPECT_EQ(effects->label_visible, c.shows_hint);
    EXPECT_EQ(window.hover_column, column_none);
    if (c.shows_hint) {
        EXPECT_EQ(effects->caption, c.caption);
        EXPECT_FLOAT_EQ(effects->label_position.left, c.left);
        EXPECT_FLOAT_EQ(effects->label_position.top, 73);
        // The mode is chosen from the caption, since the case table lists only captions.
        EXPECT_EQ(window.hint_mode, std::string(c.caption) == "Click here to exit." ? HintMode::hint_exit
                                                                                     : HintMode::hint_customize);
    }
}

// held() can run at compile time, so this set can be a namespace-scope constant.
constexpr HeldButtons left_held = held(MouseButton::left);

INSTANTIATE_TEST_SUITE_P(
    Zones, HotZoneTest,
    ::testing::Values(HotZoneCase{"exit", 40, 80, no_button_held, true, "Click here to exit.", 1},
                      HotZoneCase{"exit_first_pixel", 2, 76, no_button_held, true, "Click here to exit.", 1},
                      HotZoneCase{"exit_last_pixel", 80, 90, no_button_held, true, "Click here to exit.", 1},
                      HotZoneCase{"customize", 250, 80, no_button_held, true, "Click here to customize.", 200},
                      HotZoneCase{"customize_last_pixel", 309, 76, no_button_held, true, "Click here to customize.",
                                  200},
                      HotZoneCase{"above_the_zone", 40, 75, no_button_held, false, "", 0},
                      HotZoneCase{"left_of_exit", 1, 80, no_button_held, false, "", 0},
                      HotZoneCase{"between_the_zones", 150, 80, no_button_held, false, "", 0},
                      HotZoneCase{"right_of_customize", 310, 80, no_button_held, false, "", 0},
                      HotZoneCase{"exit_with_button_held", 40, 80, left_held, false, "", 0},
                      HotZoneCase{"customize_with_button_held", 250, 80, left_held, false, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// After a row switch, a move into a hot zone with the right button held leaves "Row No. 2" shown.
TEST_F(BarPointerTest, HeldButtonInAZoneKeepsTheRowNumber) {
    click(MouseButton::left, left_margin_x, button_y);
    pointer->mouse_move(held(MouseButton::right), 40, 80);
    EXPECT_TRUE(effects->label_visible);
    EXPECT_EQ(effects->caption, "Row No. 2");
}

// The label is forced hidden first, so any hint shown during the press would be seen. The release
// at (1000, 1000) ends the press outside the window.
TEST_F(BarPointerTest, DuringAPressBegunOnTheBarAZoneLeavesTheLabelAlone) {
    for (const float press_x : {over(0), left_margin_x}) {
        effects->label_visible = false;
        pointer->mouse_down(press_x, button_y);
        pointer->mouse_move(held(MouseButton::left), 40, 80);
        pointer->mouse_move(held(MouseButton::left), 250, 85);
        EXPECT_FALSE(effects->label_visible) << press_x;
        pointer->mouse_up(MouseButton::left, 1000, 1000);
    }
}

// x 128 lies between button 1's end at 126 and button 2's start at 132. The row number stays in
// gaps and margins, and over button 3 it gives way to slot 10 + 3's tooltip.
TEST_F(BarPointerTest, RowNumberStaysInMarginsAndGapsAndGivesWayOverAButton) {
    name_slot(13, "Thirteen");
    click(MouseButton::left, left_margin_x, button_y);
    for (const float x : {gap_x, left_margin_x, 128.0f, 612.0f}) {
        pointer->mouse_move(no_button_held, x, button_y);
        EXPECT_TRUE(effects->label_visible) << x;
    }
    pointer->mouse_move(no_button_held, over(4), top_margin_y);
    EXPECT_EQ(effects->caption, "Row No. 2");

    pointer->mouse_move(no_button_held, over(3), button_y);
    EXPECT_EQ(effects->caption, "Thirteen");
    EXPECT_EQ(window.hint_mode, HintMode::hint_tooltip);
}

// Slot 0 has a command, so an unnamed button has no caption and the row number is not kept over it
// either.
TEST_F(BarPointerTest, RowNumberIsHiddenOverAButtonOfAnUnnamedSlot) {
    app.slot_table[0].command = "/usr/bin/editor";
    click(MouseButton::left, left_margin_x, button_y);
    pointer->mouse_move(no_button_held, over(3), button_y);
    EXPECT_FALSE(effects->label_visible);
}

TEST_F(BarPointerTest, RowNumberGivesWayToAHint) {
    click(MouseButton::left, left_margin_x, button_y);
    pointer->mouse_move(no_button_held, 250, 80);
    EXPECT_EQ(effects->caption, "Click here to customize.");
}

// A press, over a margin or over button 5, forgets the hovered column once the pointer moves, but
// leaves the label as it was. Coming back to button 2 therefore runs the full placement again.
TEST_F(BarPointerTest, AnyPressForgetsTheHoveredColumnElsewhereSoItsTooltipComesBack) {
    name_slot(2, "Two");
    for (const float press_x : {left_margin_x, over(5)}) {
        pointer->mouse_move(no_button_held, over(2), button_y);
        pointer->mouse_down(press_x, button_y);
        pointer->mouse_move(held(MouseButton::left), gap_x, button_y);
        EXPECT_EQ(window.hover_column, column_none) << press_x;
        // Nothing else: the label is left as it was.
        EXPECT_TRUE(effects->label_visible) << press_x;
        pointer->mouse_up(MouseButton::left, over(2), button_y);

        effects->label_steps.clear();
        pointer->mouse_move(no_button_held, over(2), button_y);
        EXPECT_THAT(effects->label_steps, ElementsAre("top", "caption", "left", "show")) << press_x;
    }
}

// The right-click cleared the hover, so the same button counts as newly reached.
TEST_F(BarPointerTest, AfterThePropertiesDialogTheSameButtonShowsItsTooltipAgain) {
    name_slot(4, "Four");
    pointer->mouse_move(no_button_held, over(4), button_y);
    click(MouseButton::right, over(4), button_y);
    ASSERT_FALSE(effects->label_visible);
    EXPECT_EQ(window.hover_column, column_none);

    pointer->mouse_move(no_button_held, over(4), button_y);
    EXPECT_TRUE(effects->label_visible);
    EXPECT_EQ(effects->caption, "Four");
}

// Whatever the label shows, leaving the window hides it, and coming back over the same
// button shows its tooltip again.
TEST_F(BarPointerTest, LeavingTheWindowHidesTheLabel) {
    // The tooltip, the exit hint and the customize hint each hide on leaving, and so does a row
    // number. Because leaving clears the hover, a return to button 3 at offset 10 shows slot 13's
    // tooltip again.
    name_slot(3, "Three");
    const struct {
        const char* shown;
        float x;
        float y;
    } cases[] = {{"tooltip", over(3), button_y}, {"exit hint", 40, 80}, {"customize hint", 250, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        pointer->mouse_move(no_button_held, c.x, c.y);
        ASSERT_TRUE(effects->label_visible);
        pointer->pointer_left();
        EXPECT_FALSE(effects->label_visible);
        EXPECT_EQ(window.hover_column, column_none);
    }
    click(MouseButton::left, left_margin_x, button_y);
    ASSERT_EQ(effects->caption, "Row No. 2");
    pointer->pointer_left();
    EXPECT_FALSE(effects->label_visible);

    name_slot(13, "Thirteen");
    pointer->mouse_move(no_button_held, over(3), button_y);
    pointer->pointer_left();
    pointer->mouse_move(no_button_held, over(3), button_y);
    EXPECT_TRUE(effects->label_visible);
}

// A move into the gap hides a tooltip.
TEST_F(BarPointerTest, TooltipIsHiddenElsewhere) {
    name_slot(0, "Tooltip");
    pointer->mouse_move(no_button_held, over(0), button_y);
    pointer->mouse_move(no_button_held, gap_x, button_y);
    EXPECT_FALSE(effects->label_visible);
}

// Column 0 is included: the starting hover state does not suppress any column's tooltip.
TEST_F(BarPointerTest, FirstMoveAfterStartUpShowsTheTooltipOfAnyColumn) {
    name_slot(0, "Zero");
    pointer->mouse_move(no_button_held, over(0), button_y);
    EXPECT_TRUE(effects->label_visible);
}

// A press on a filled button carried off the bar: the button goes with the pointer.
class CarryTest : public BarPointerTest {
protected:
    // Column 4 at offset 30 is slot 34, which has a command and a name. Slot 35, under column 5,
    // stays empty.
    CarryTest() {
        window.row_offset = 30;
        app.slot_table[34].command = "/usr/bin/editor";
        name_slot(34, "Editor");
    }
};

// Leaving by any side with only the left button held raises the button, logs "carry 34", hides the
// label and clears the press.
TEST_F(CarryTest, LeavingTheBarWithTheLeftButtonHeldCarriesTheButtonOffAndEndsThePress) {
    const float outside[][2] = {{over(4), -1}, {over(4), 91}, {-1, button_y}, {619, button_y}, {over(4), -300}};
    for (const auto& point : outside) {
        SCOPED_TRACE(std::to_string(point[0]) + ", " + std::to_string(point[1]));
        effects->log.clear();
        pointer->mouse_down(over(4), button_y);
        pointer->mouse_move(held(MouseButton::left), point[0], point[1]);
        EXPECT_THAT(effects->log, ElementsAre("pressed 4", "raised 4", "carry 34"));
        EXPECT_EQ(window.pressed_column, column_none);
        EXPECT_FALSE(effects->label_visible);

        // The drag took the release; one that still reaches the bar does nothing.
        pointer->mouse_up(MouseButton::left, over(4), button_y);
        EXPECT_THAT(effects->log, ElementsAre("pressed 4", "raised 4", "carry 34"));
    }
}

// Moves anywhere inside the client area, even its corners (0, 0) and (618, 90), keep the press, so
// coming back and releasing launches slot 34.
TEST_F(CarryTest, InsideTheBarAPressActsAsBeforeWhereverItGoes) {
    pointer->mouse_down(over(4), button_y);
    for (const auto& point : {std::pair{over(6), button_y}, {gap_x, button_y}, {over(4), top_margin_y},
                              {618.0f, 90.0f}, {0.0f, 0.0f}})
        pointer->mouse_move(held(MouseButton::left), point.first, point.second);
    pointer->mouse_move(held(MouseButton::left), over(4), button_y);
    pointer->mouse_up(MouseButton::left, over(4), button_y);
    EXPECT_THAT(effects->log, ElementsAre("pressed 4", "raised 4", "pressed 4", "raised 4", "launch 34"));
}

// A carry needs the left button alone, a slot with a command and a press on that button. Here slot
// 35 is empty, and the gap press was never on a button.
TEST_F(CarryTest, NoButtonIsCarriedOffWithAnotherMouseButtonAnEmptySlotOrAPressBesideTheButtons) {
    const struct {
        const char* what;
        float press_x;
        HeldButtons buttons;
    } cases[] = {
        {"right button", over(4), held(MouseButton::right)},
        {"middle button", over(4), held(MouseButton::middle)},
        {"left and right together", over(4), held(MouseButton::left) + held(MouseButton::right)},
        {"empty slot", over(5), held(MouseButton::left)},
        {"press in a gap", gap_x, held(MouseButton::left)},
    };
    for (const auto& c : cases) {
        effects->log.clear();
        pointer->mouse_down(c.press_x, button_y);
        pointer->mouse_move(c.buttons, c.press_x, -20);
        pointer->mouse_up(MouseButton::left, c.press_x, -20);
        EXPECT_THAT(effects->log, ::testing::Not(::testing::Contains(::testing::StartsWith("carry")))) << c.what;
        EXPECT_EQ(window.pressed_column, column_none) << c.what;
    }
}

// The notice is centred on button 4: 12 + 4 * 60 + 27 = 279, minus half its width. It survives
// moves over its own button, gaps, margins and leaving, and after notice_ended slot 34's own
// tooltip returns.
TEST_F(CarryTest, ANoticeStaysOverItsButtonInTheMarginsAndOffTheBarUntilItEnds) {
    pointer->show_notice(4, "Removed \"Editor\" (Ctrl+Z to undo)");
    EXPECT_TRUE(effects->label_visible);
    EXPECT_EQ(effects->caption, "Removed \"Editor\" (Ctrl+Z to undo)");
    EXPECT_EQ(effects->label_position.left, 12 + 4 * 60 + 27 - effects->label_width / 2);
    EXPECT_EQ(window.hint_mode, HintMode::hint_notice);

    pointer->mouse_move(no_button_held, over(4), button_y);
    pointer->mouse_move(no_button_held, gap_x, button_y);
    pointer->mouse_move(no_button_held, left_margin_x, top_margin_y);
    pointer->pointer_left();
    EXPECT_TRUE(effects->label_visible);
    EXPECT_EQ(effects->caption, "Removed \"Editor\" (Ctrl+Z to undo)");

    pointer->notice_ended();
    EXPECT_FALSE(effects->label_visible);
    pointer->mouse_move(no_button_held, over(4), button_y);
    EXPECT_EQ(effects->caption, "Editor") << "the button's own tooltip comes back";
}

// Another button's tooltip, a hint or a row number replaces the notice, and notice_ended then
// leaves that label showing. Offset 30 plus one row gives "Row No. 5".
TEST_F(CarryTest, ANoticeGivesWayToAnotherButtonsTooltipAHintOrARowNumberAndItsEndThenHidesNothing) {
    name_slot(36, "Six");
    const struct {
        const char* what;
        float x;
        float y;
        const char* caption;
    } cases[] = {{"another button", over(6), button_y, "Six"}, {"a hot zone", 40, 80, "Click here to exit."}};
    for (const auto& c : cases) {
        pointer->show_notice(4, "notice");
        pointer->mouse_move(no_button_held, c.x, c.y);
        EXPECT_EQ(effects->caption, c.caption) << c.what;
        pointer->notice_ended();
        EXPECT_TRUE(effects->label_visible) << c.what;
    }
    pointer->show_notice(4, "notice");
    click(MouseButton::left, left_margin_x, button_y);
    EXPECT_EQ(effects->caption, "Row No. 5");
    pointer->notice_ended();
    EXPECT_TRUE(effects->label_visible);
}

// show_changed_slots also ends any notice.
TEST_F(CarryTest, AnUndoEndsANotice) {
    pointer->show_notice(4, "Removed \"Editor\" (Ctrl+Z to undo)");
    pointer->show_changed_slots({34});
    EXPECT_FALSE(effects->label_visible);
}

// No switch happens when any changed slot is in the visible row or the list is empty. Otherwise
// the bar switches to the first changed slot's row: slot 72 gives offset 70.
TEST_F(CarryTest, AChangeOutsideTheVisibleRowShowsTheRowOfItsFirstSlot) {
    const struct {
        const char* what;
        std::vector<int> changed;
        int row_offset;
        std::vector<std::string> log;
    } cases[] = {
        {"in the visible row", {31, 39}, 30, {}},
        {"one of them in the visible row", {5, 33}, 30, {}},
        {"in another row", {72, 95}, 70, {"new row 70"}},
        {"in the first row", {0}, 0, {"new row 0"}},
        {"nothing changed", {}, 30, {}},
    };
    for (const auto& c : cases) {
        window.row_offset = 30;
        effects->log.clear();
        pointer->show_changed_slots(c.changed);
        EXPECT_EQ(window.row_offset, c.row_offset) << c.what;
        EXPECT_EQ(effects->log, c.log) << c.what;
        if (!c.log.empty()) {
            EXPECT_EQ(effects->caption, "Row No. " + std::to_string(c.row_offset / 10 + 1)) << c.what;
        }
    }
}

// Runs the same pointer checks with no horizontal border.
class NoBorderTest : public BarPointerTest {
protected:
    static BarLayout no_border() {
        BarLayout layout;
        layout.horizontal_border = 0;
        return layout;
    }
    NoBorderTest() : BarPointerTest(no_border()) {}
};

TEST_F(NoBorderTest, LowestRowOfTheButtonsInAZoneShowsTheHintButStillClicks) {
    // Client height 54: the row rectangle ends at y 52, the depth-3 band starts at 52.
    name_slot(0, "Zero");
    // y 52 is inside button 0 and inside the exit zone, and the hint takes the label, while y 51
    // is above the zone.
    pointer->mouse_move(no_button_held, 40, 52);
    EXPECT_EQ(effects->caption, "Click here to exit.");
    pointer->mouse_move(no_button_held, 40, 51);
    EXPECT_EQ(effects->caption, "Zero");

    // The hint does not take the click: the press and release at y 52 still launch slot 0.
    click(MouseButton::left, 40, 52);
    EXPECT_THAT(effects->log, ElementsAre("pressed 0", "raised 0", "launch 0"));
}

}  // namespace
}  // namespace tavilune
