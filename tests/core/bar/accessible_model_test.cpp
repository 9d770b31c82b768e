/*
 * Tests the bar's accessible model: the names of the bar and its buttons, the thirteen parts a
 * reader meets (ten buttons, the drag handle, then the exit and customize hints), their roles,
 * states, rectangles and hit tests, the actions they carry out through the same objects a pointer
 * drives, and the news to raise when focus, the row or a hint's showing changes. The fixture puts
 * the bar on row offset 10, so part indices and slot numbers differ by ten.
 */
#include "core/bar/accessible_model.h"
#include "recording_effects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavilune {

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordingEffects;

TEST(AccessibleNames, TheBarIsNamedAfterItsRow) {
    // Offsets step by ten slots per row: offset 0 is row 1 and offset 90 is row 10.
    EXPECT_EQ(bar_name(0), "Tavilune, row 1");
    EXPECT_EQ(bar_name(90), "Tavilune, row 10");
}

// Builds a slot with only its command and name set.
Slot slot_of(const char* command, const char* name) {
    Slot slot;
    slot.command = command;
    slot.name = name;
    return slot;
}

TEST(AccessibleNames, AButtonIsNamedByItsSlotsNameElseItsCommandsFileName) {
    const struct {
        const char* what;
        Slot slot;
        int column;
        const char* name;
    } cases[] = {
        {"a name", slot_of("/usr/bin/xclock", "Digital clock"), 0, "Digital clock"},
        {"a name on an empty slot", slot_of("", "Later"), 0, "Later"},
        {"a program", slot_of("/usr/bin/xclock", ""), 0, "xclock"},
        {"a Windows path", slot_of("C:\\Tools\\calc.exe", ""), 0, "calc.exe"},
        {"a bare command", slot_of("xterm", ""), 0, "xterm"},
        {"a folder with its separator at the end", slot_of("/home/user/", ""), 0, "/home/user/"},
        {"the first empty button", slot_of("", ""), 0, "Empty button 1"},
        {"the last", slot_of("", ""), 9, "Empty button 10"},
    };
    // Without a name, the text after the last slash or backslash is used; a command ending in a
    // separator is kept whole, and a fully empty slot is numbered from 1 by its column.
    for (const auto& c : cases) EXPECT_EQ(button_name(c.slot, c.column), c.name) << c.what;
}

// The bar on its second row, in a layout of its own: buttons of 41 pixels, 51 apart, from
// (20, 30); the hint label, when it shows, at the exit hint's place.
class AccessibleModelTest : public ::testing::Test {
protected:
    // Row offset 10 puts slots 10 and 11 at columns 0 and 1. A button size of 40 reads as 41
    // pixels, spacing 10 makes the step 51, vertical_border gives the left edge 20 and
    // horizontal_border the top edge 30.
    AccessibleModelTest() {
        app.slot_table[10] = slot_of("/usr/bin/xclock", "Digital clock");
        app.slot_table[11] = slot_of("/usr/bin/xterm", "");
        window.row_offset = 10;
        layout.button_size = 40;
        layout.button_spacing = 10;
        layout.vertical_border = 20;
        layout.horizontal_border = 30;
    }

    // A fresh view on each call, so changes to the fields show in the next read.
    AccessibleBarView view() const { return AccessibleBarView{app, window, layout, bar, label, label_rect}; }
    AccessiblePart part(int index) const { return accessible_part(view(), index); }
    // A hint counts only while its label shows too, so both are set together.
    void show_hint(HintMode mode) {
        window.hint_mode = mode;
        label = Showing::shown;
    }

    AppState app;
    BarWindowState window;
    BarLayout layout;
    Showing bar = Showing::shown;
    Showing label = Showing::hidden;
    // The label's place, which matters only while it shows.
    PixelRect label_rect{1, 84, 40, 16};
};

// Only buttons press and show a menu, the handle does nothing, and the hints only press; part 2
// reads Empty button 3 because empty names count columns from 1 whatever the row.
TEST_F(AccessibleModelTest, ThePartsAreTheRowsButtonsThenTheHandleAndTheTwoHints) {
    using Actions = std::vector<AccessibleAction>;
    const Actions button_actions{AccessibleAction::press, AccessibleAction::show_menu};
    const struct {
        int part;
        BarPartKind kind;
        AccessibleRole role;
        const char* name;
        const char* description;
        Actions actions;
    } cases[] = {
        {0, BarPartKind::button, AccessibleRole::push_button, "Digital clock", "/usr/bin/xclock", button_actions},
        {1, BarPartKind::button, AccessibleRole::push_button, "xterm", "/usr/bin/xterm", button_actions},
        {2, BarPartKind::button, AccessibleRole::push_button, "Empty button 3", "", button_actions},
        {9, BarPartKind::button, AccessibleRole::push_button, "Empty button 10", "", button_actions},
        {10, BarPartKind::drag_handle, AccessibleRole::grip, "Move the bar", "", {}},
        {11, BarPartKind::exit_hint, AccessibleRole::push_button, "Exit", "", {AccessibleAction::press}},
        {12, BarPartKind::customize_hint, AccessibleRole::push_button, "Customize", "", {AccessibleAction::press}},
    };
    // Ten buttons at 0 to 9, the handle at 10, the exit hint at 11 and customize at 12 make 13.
    EXPECT_EQ(bar_part_count, 13);
    EXPECT_EQ(drag_handle_part, 10);
    EXPECT_EQ(bar_role, AccessibleRole::tool_bar);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bar_part_kind(c.part), c.kind);
        const AccessiblePart read = part(c.part);
        EXPECT_EQ(read.role, c.role);
        EXPECT_EQ(read.name, c.name);
        EXPECT_EQ(read.description, c.description);
        EXPECT_EQ(read.actions, c.actions);
    }
}

// -1, the count itself and a far index all read as an invisible part with no name or actions.
TEST_F(AccessibleModelTest, AnIndexOutsideThePartsReadsAsANamelessInvisiblePart) {
    for (const int outside : {-1, bar_part_count, 1000}) {
        const AccessiblePart read = part(outside);
        EXPECT_FALSE(is_bar_part(outside));
        EXPECT_EQ(read.name, "") << outside;
        EXPECT_EQ(read.states, state_bit(AccessibleState::invisible)) << outside;
        EXPECT_THAT(read.actions, IsEmpty()) << outside;
    }
}

// Each state is one bit, so the expected sets below combine them with |.
constexpr AccessibleStates focusable = state_bit(AccessibleState::focusable);
constexpr AccessibleStates focused = state_bit(AccessibleState::focused);
constexpr AccessibleStates pressed = state_bit(AccessibleState::pressed);
constexpr AccessibleStates invisible = state_bit(AccessibleState::invisible);

// Buttons are always focusable; focus_column 4, button 5, is focused only while the keyboard is on
// the bar, a button shows pressed only while pressed_drawn holds and the press began on it, and a
// hint is visible only while its mode and its label both show.
TEST_F(AccessibleModelTest, StatesFollowTheKeyboardFocusThePressAndTheHintShown) {
    const struct {
        const char* what;
        KeyboardFocus keyboard;
        std::int16_t pressed_column;
        bool pressed_drawn;
        Showing bar;
        HintMode hint;
        Showing label;
        // Of buttons 4 and 5, the handle, the exit and the customize hint.
        std::vector<AccessibleStates> states;
    } cases[] = {
        {"at rest", KeyboardFocus::elsewhere, column_none, false, Showing::shown, HintMode::hint_tooltip, Showing::hidden,
         {focusable, focusable, 0, invisible, invisible}},
        {"the keys act on button 5", KeyboardFocus::on_bar, column_none, false, Showing::shown, HintMode::hint_tooltip,
         Showing::hidden, {focusable, focusable | focused, 0, invisible, invisible}},
        {"button 4 drawn pressed", KeyboardFocus::elsewhere, 3, true, Showing::shown, HintMode::hint_tooltip,
         Showing::hidden, {focusable | pressed, focusable, 0, invisible, invisible}},
        {"a press on button 4 while the pointer is off it", KeyboardFocus::elsewhere, 3, false, Showing::shown,
         HintMode::hint_tooltip, Showing::hidden, {focusable, focusable, 0, invisible, invisible}},
        {"a press that began outside the buttons", KeyboardFocus::elsewhere, column_outside, true, Showing::shown,
         HintMode::hint_tooltip, Showing::hidden, {focusable, focusable, 0, invisible, invisible}},
        {"the exit hint", KeyboardFocus::elsewhere, column_none, false, Showing::shown, HintMode::hint_exit,
         Showing::shown, {focusable, focusable, 0, 0, invisible}},
        {"the customize hint", KeyboardFocus::elsewhere, column_none, false, Showing::shown, HintMode::hint_customize,
         Showing::shown, {focusable, focusable, 0, invisible, 0}},
        {"the exit hint's label hidden", KeyboardFocus::elsewhere, column_none, false, Showing::shown,
         HintMode::hint_exit, Showing::hidden, {focusable, focusable, 0, invisible, invisible}},
        {"a tooltip", KeyboardFocus::elsewhere, column_none, false, Showing::shown, HintMode::hint_tooltip,
         Showing::shown, {focusable, focusable, 0, invisible, invisible}},
        {"the bar hidden", KeyboardFocus::elsewhere, column_none, false, Showing::hidden, HintMode::hint_tooltip,
         Showing::hidden, {focusable | invisible, focusable | invisible, invisible, invisible, invisible}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set fresh on each case so that no case inherits another's focus column.
        window.focus_column = 4;
        window.keyboard_focus = c.keyboard;
        window.pressed_column = c.pressed_column;
        window.pressed_drawn = c.pressed_drawn;
        window.hint_mode = c.hint;
        bar = c.bar;
        label = c.label;
        std::vector<AccessibleStates> states;
        // Parts 3 and 4 are buttons 4 and 5, then the handle and the two hints.
        for (const int index : {3, 4, 10, 11, 12}) states.push_back(part(index).states);
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(focused_part(view()), c.keyboard == KeyboardFocus::on_bar ? std::optional<int>(4) : std::nullopt);
    }
}

TEST_F(AccessibleModelTest, RectanglesAreTheButtonsTheHandlesAndTheShownHintsLabels) {
    EXPECT_EQ(part(0).rect, (PixelRect{20, 30, 41, 41}));
    // 20 + 3 times 51 = 173 for button 4.
    EXPECT_EQ(part(3).rect, (PixelRect{173, 30, 41, 41}));
    for (int column = 0; column < column_count; ++column) EXPECT_EQ(part(column).rect, button_rect(layout, column));
    // The handle is the 7 by 7 square at the client area's corner.
    EXPECT_EQ(part(drag_handle_part).rect, (PixelRect{0, 0, 7, 7}));
    // A hint has an empty rect until its label shows, then takes the label's; the other hint stays
    // empty.
    EXPECT_EQ(part(11).rect, PixelRect{});
    show_hint(HintMode::hint_exit);
    EXPECT_EQ(part(11).rect, label_rect);
    EXPECT_EQ(part(12).rect, PixelRect{});
}

TEST(AccessibleModel, TheDefaultLayoutsButtonsCoverTheirFramesAndFaces) {
    // With the default layout, column 2 starts at x 132 and is 54 pixels square.
    EXPECT_EQ(button_rect(BarLayout{}, 2), (PixelRect{132, 18, 54, 54}));
}

TEST_F(AccessibleModelTest, APointFindsTheHandleAShownHintOrAButtonNotAGap) {
    const struct {
        const char* what;
        PixelPoint point;
        HintMode hint;
        Showing label;
        std::optional<int> part;
    } cases[] = {
        {"the handle", {3, 3}, HintMode::hint_tooltip, Showing::hidden, drag_handle_part},
        {"the handle's last pixel", {6, 6}, HintMode::hint_tooltip, Showing::hidden, drag_handle_part},
        {"past the handle", {7, 7}, HintMode::hint_tooltip, Showing::hidden, std::nullopt},
        {"button 1's corner", {20, 30}, HintMode::hint_tooltip, Showing::hidden, 0},
        {"button 4", {190, 50}, HintMode::hint_tooltip, Showing::hidden, 3},
        {"the gap after button 1", {65, 50}, HintMode::hint_tooltip, Showing::hidden, std::nullopt},
        {"above the buttons", {190, 29}, HintMode::hint_tooltip, Showing::hidden, std::nullopt},
        {"the exit hint", {10, 90}, HintMode::hint_exit, Showing::shown, 11},
        {"the customize hint", {10, 90}, HintMode::hint_customize, Showing::shown, 12},
        {"a tooltip's label", {10, 90}, HintMode::hint_tooltip, Showing::shown, std::nullopt},
        {"the exit hint's label hidden", {10, 90}, HintMode::hint_exit, Showing::hidden, std::nullopt},
        {"beside the exit hint", {41, 90}, HintMode::hint_exit, Showing::shown, std::nullopt},
    };
    // (65, 50) lies past button 1's last pixel column, 20 + 41 = 61, and before button 2 at 71;
    // (41, 90) is one past the label's right edge, 1 + 40 = 41; (190, 29) is one row above the top
    // border.
    for (const auto& c : cases) {
        window.hint_mode = c.hint;
        label = c.label;
        EXPECT_EQ(accessible_part_at(view(), c.point), c.part) << c.what;
    }
}

// The actions, through the objects that the pointer drives.
class AccessibleActionTest : public AccessibleModelTest {
protected:
    // Runs the action against the fixture's window state, recording effects and label, as the
    // pointer's handlers do.
    void act(int part, AccessibleAction action) {
        act_on_part(window, effects, label_actions, label, part, action);
    }

    // Records each effect as text in `log` and tracks whether the label shows.
    RecordingEffects effects{window, layout};
    HintLabelActions label_actions{window, effects};
};

TEST_F(AccessibleActionTest, PressLaunchesAButtonsSlotAndShowMenuOpensItsProperties) {
    // Part 1 on row offset 10 is slot 11, hence launch 11; part 5 gives launch 15.
    act(1, AccessibleAction::press);
    // An empty button's slot goes to the launch as well, as a left click's would.
    act(5, AccessibleAction::press);
    // A menu on a button also hides a showing tooltip and clears the hover column.
    window.hover_column = 1;
    show_hint(HintMode::hint_tooltip);
    effects.label_visible = true;
    act(1, AccessibleAction::show_menu);
    EXPECT_THAT(effects.log, ElementsAre("launch 11", "launch 15", "properties 11"));
    EXPECT_FALSE(effects.label_visible);
    EXPECT_EQ(window.hover_column, column_none);
}

// A hint acts only while its own mode is the one shown and the label shows; show_menu, the handle
// and indices outside the parts do nothing.
TEST_F(AccessibleActionTest, AHintIsPressedOnlyWhileItShowsAsALeftClickOnIt) {
    const struct {
        const char* what;
        HintMode hint;
        Showing label;
        int part;
        AccessibleAction action;
        std::vector<std::string> log;
    } cases[] = {
        {"the exit hint", HintMode::hint_exit, Showing::shown, 11, AccessibleAction::press, {"save and end"}},
        {"the customize hint", HintMode::hint_customize, Showing::shown, 12, AccessibleAction::press, {"bar settings"}},
        {"the exit hint hidden", HintMode::hint_exit, Showing::hidden, 11, AccessibleAction::press, {}},
        {"the customize hint while exit shows", HintMode::hint_exit, Showing::shown, 12, AccessibleAction::press, {}},
        {"the exit hint over a tooltip", HintMode::hint_tooltip, Showing::shown, 11, AccessibleAction::press, {}},
        {"a menu of the exit hint", HintMode::hint_exit, Showing::shown, 11, AccessibleAction::show_menu, {}},
        {"the handle", HintMode::hint_exit, Showing::shown, drag_handle_part, AccessibleAction::press, {}},
        {"before the first part", HintMode::hint_exit, Showing::shown, -1, AccessibleAction::press, {}},
        {"past the last part", HintMode::hint_exit, Showing::shown, bar_part_count, AccessibleAction::show_menu, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        effects.log.clear();
        show_hint(c.hint);
        label = c.label;
        act(c.part, c.action);
        EXPECT_EQ(effects.log, c.log);
    }
}

// Focus news names the button only while the focus mark still sits on it; another column or no
// mark gives none.
TEST(AccessibleNews, FocusNewsGoesOutWhileTheMarkIsStillOnTheButton) {
    BarWindowState window;
    window.focus_mark_column = 4;
    EXPECT_EQ(focus_news(window, 4), (AccessibleNews{4, AccessibleChange::focus}));
    EXPECT_EQ(focus_news(window, 3), std::nullopt);
    window.focus_mark_column = column_none;
    EXPECT_EQ(focus_news(window, 4), std::nullopt);
}

// A row change renames the bar, told as no part, then renames and redescribes each of the ten
// buttons in column order.
TEST(AccessibleNews, ARowRenamesTheBarAndRenamesAndRedescribesEveryButton) {
    std::vector<AccessibleNews> expected{{std::nullopt, AccessibleChange::name}};
    for (int column = 0; column < column_count; ++column) {
        expected.push_back({column, AccessibleChange::name});
        expected.push_back({column, AccessibleChange::description});
    }
    EXPECT_EQ(row_news(), expected);
}

// HintNews remembers what it last told, so each step reports only changes: moving from exit to
// customize tells both, the hidden label tells customize, and a row number hint then tells nothing
// because neither hint showed before or after.
TEST_F(AccessibleModelTest, AHintsShowingIsNewsOnlyWhenItChanged) {
    HintNews news;
    const AccessibleNews exit_news{11, AccessibleChange::visibility};
    const AccessibleNews customize_news{12, AccessibleChange::visibility};
    const struct {
        const char* what;
        HintMode hint;
        Showing label;
        std::vector<AccessibleNews> news;
    } steps[] = {
        {"a tooltip", HintMode::hint_tooltip, Showing::shown, {}},
        {"the exit hint shows", HintMode::hint_exit, Showing::shown, {exit_news}},
        {"and again", HintMode::hint_exit, Showing::shown, {}},
        {"the customize hint takes its place", HintMode::hint_customize, Showing::shown, {exit_news, customize_news}},
        {"the label hides", HintMode::hint_customize, Showing::hidden, {customize_news}},
        {"a row number", HintMode::hint_row_number, Showing::shown, {}},
    };
    for (const auto& step : steps) {
        window.hint_mode = step.hint;
        label = step.label;
        EXPECT_EQ(news.since_told(view()), step.news) << step.what;
    }
}

}  // namespace
}  // namespace tavilune
