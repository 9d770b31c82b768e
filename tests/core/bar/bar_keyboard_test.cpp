/*
 * Checks the bar's keyboard handling. The key table maps a key with an exact modifier set to one
 * action, names each action's key and maps digits to columns. BarKeyboard then acts on presses
 * against a shared AppState and BarWindowState, recording its drawing and launches as strings in
 * RecordingEffects' log. A BarPointer shares the same state and effects, so pointer presses and
 * notices interact with the keyboard's focus mark. focus_in, summoned, pointer_pressed and
 * focus_out together decide when the mark is shown, and a key can reveal a hidden mark as well as
 * act.
 */
#include "core/bar/bar_keyboard.h"
#include "core/bar/bar_pointer.h"
#include "default_layout_points.h"
#include "recording_effects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavilune {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testing::RecordingEffects;

// Short aliases keep the case tables below on one line each.
constexpr auto none = Modifiers::none;
constexpr auto shift = Modifiers::shift;
constexpr auto control = Modifiers::control;
constexpr auto alt = Modifiers::alt;

// The modifiers must match exactly. Shift+Tab, Shift+F10, Alt+F4 and Ctrl+Y are second keys for
// actions that already have one, while adding or dropping a modifier gives no action at all.
TEST(KeyTable, EachKeyWithItsModifiersHasOneAction) {
    const struct {
        KeyPress key;
        std::optional<KeyAction> action;
    } cases[] = {
        {{Key::left, none}, KeyAction::previous_button},
        {{Key::tab, shift}, KeyAction::previous_button},
        {{Key::right, none}, KeyAction::next_button},
        {{Key::tab, none}, KeyAction::next_button},
        {{Key::home, none}, KeyAction::first_button},
        {{Key::end, none}, KeyAction::last_button},
        {{Key::page_up, none}, KeyAction::previous_row},
        {{Key::page_down, none}, KeyAction::next_row},
        {{Key::enter, none}, KeyAction::launch_focused},
        {{Key::space, none}, KeyAction::launch_focused},
        {{Key::menu, none}, KeyAction::edit_focused},
        {{Key::f10, shift}, KeyAction::edit_focused},
        {{Key::digit_1, none}, KeyAction::launch_numbered},
        {{Key::digit_0, none}, KeyAction::launch_numbered},
        {{Key::q, control}, KeyAction::save_and_end},
        {{Key::f4, alt}, KeyAction::save_and_end},
        {{Key::escape, none}, KeyAction::give_back_focus},
        {{Key::z, control}, KeyAction::undo},
        {{Key::z, control | shift}, KeyAction::redo},
        {{Key::y, control}, KeyAction::redo},  // as Windows programs redo
        // Other modifiers, or none where the table wants one, make another key.
        {{Key::right, control}, std::nullopt},
        {{Key::left, shift}, std::nullopt},
        {{Key::tab, control}, std::nullopt},
        {{Key::enter, alt}, std::nullopt},
        {{Key::f10, none}, std::nullopt},
        {{Key::q, none}, std::nullopt},
        {{Key::q, control | shift}, std::nullopt},
        {{Key::f4, none}, std::nullopt},
        {{Key::f4, control | alt}, std::nullopt},
        {{Key::digit_3, shift}, std::nullopt},
        {{Key::z, none}, std::nullopt},
        {{Key::z, shift}, std::nullopt},
        {{Key::z, control | alt}, std::nullopt},
        {{Key::y, none}, std::nullopt},
        {{Key::y, control | shift}, std::nullopt},
        {{Key::other, control}, std::nullopt},  // Ctrl+X, say
        {{Key::other, none}, std::nullopt},
    };
    // Both fields are cast to int so the failure message names the case with plain numbers.
    for (const auto& c : cases) {
        EXPECT_EQ(key_action(c.key), c.action)
            << "key " << static_cast<int>(c.key.key) << " modifiers " << static_cast<int>(c.key.modifiers);
    }
}

// An action bound to several keys is named by its first binding, and launch_numbered is shown as
// "1".
TEST(KeyTable, AnActionsKeyIsNamedAsTheUserPressesIt) {
    const struct {
        KeyAction action;
        const char* text;
    } cases[] = {
        {KeyAction::undo, "Ctrl+Z"},
        {KeyAction::redo, "Ctrl+Shift+Z"},
        {KeyAction::save_and_end, "Ctrl+Q"},  // the first of its keys
        {KeyAction::edit_focused, "Menu"},
        {KeyAction::previous_row, "Page Up"},
        {KeyAction::launch_numbered, "1"},
    };
    for (const auto& c : cases) EXPECT_EQ(key_text(c.action), c.text);
}

// The array index is the expected column, so digit 1 is column 0 and digit 0 is the last column,
// 9.
TEST(KeyTable, DigitsOneToNineAndZeroAreTheColumnsFromLeftToRight) {
    const Key digits[] = {Key::digit_1, Key::digit_2, Key::digit_3, Key::digit_4, Key::digit_5,
                          Key::digit_6, Key::digit_7, Key::digit_8, Key::digit_9, Key::digit_0};
    for (int column = 0; column < column_count; ++column) EXPECT_EQ(digit_column(digits[column]), column);
}

// Builds one BarKeyboard and one BarPointer over the same app, window and effects, so pointer
// events can change what the keyboard sees.
class BarKeyboardTest : public ::testing::Test {
protected:
    // The effects object is made first because the keyboard and pointer both take a reference to
    // it.
    BarKeyboardTest() {
        effects = std::make_unique<RecordingEffects>(window, app.layout);
        keyboard = std::make_unique<BarKeyboard>(app, window, *effects);
        pointer = std::make_unique<BarPointer>(app, window, *effects);
        // Every slot is named "slot N", so any button the mark lands on has a tooltip caption. The
        // slot shown at a column is row_offset + column.
        for (int slot = 0; slot < slot_count; ++slot) app.slot_table[static_cast<std::size_t>(slot)].name = "slot " + std::to_string(slot);
    }

    // The bar has the keyboard focus with the mark on `column`; the log starts empty.
    void focused_on(int column) {
        // focus_in alone leaves the mark hidden until a key comes, so summoned is needed as well
        // to show it at once. The log is then cleared so a case sees only what its keys did.
        window.focus_column = static_cast<std::int16_t>(column);
        keyboard->focus_in();
        keyboard->summoned();
        effects->log.clear();
    }
    // Returns whether the keyboard used the key or left it to the window system.
    KeyOutcome press(Key key, Modifiers modifiers = none) { return keyboard->key_pressed({key, modifiers}); }

    // Holds the slot table and the layout that the effects measure tooltips against.
    AppState app;
    // Shared by keyboard and pointer: focus_column, focus_mark_column, row_offset, hover_column
    // and hint_mode are all read back by the tests.
    BarWindowState window;
    std::unique_ptr<RecordingEffects> effects;
    std::unique_ptr<BarKeyboard> keyboard;
    std::unique_ptr<BarPointer> pointer;
};

// A launch goes to slot row_offset + column. For example, return on column 2 at offset 30 logs
// "launch 32", and digit 0 at offset 10 is column 9, so it logs "launch 19". Page up from offset 0
// wraps to 90, and page down from 90 wraps to 0.
TEST_F(BarKeyboardTest, KeysMoveTheMarkWithinTheRowAndActOnTheButtonItIsOn) {
    const struct {
        const char* what;
        int start_column;
        int row_offset;
        std::vector<KeyPress> keys;
        std::vector<std::string> log;
        int focus_column;
        int row_offset_after;
    } cases[] = {
        {"right", 4, 0, {{Key::right, none}}, {"mark 5"}, 5, 0},
        {"right from the last wraps to the first", 9, 0, {{Key::right, none}}, {"mark 0"}, 0, 0},
        {"left from the first wraps to the last", 0, 0, {{Key::left, none}}, {"mark 9"}, 9, 0},
        {"tab and shift+tab", 9, 0, {{Key::tab, none}, {Key::tab, none}, {Key::tab, shift}}, {"mark 0", "mark 1", "mark 0"}, 0, 0},
        {"home and end", 4, 0, {{Key::end, none}, {Key::home, none}}, {"mark 9", "mark 0"}, 0, 0},
        {"home on the first button draws nothing", 0, 0, {{Key::home, none}}, {}, 0, 0},
        {"return launches the focused button of the row", 2, 30, {{Key::enter, none}}, {"launch 32"}, 2, 30},
        {"space too", 7, 0, {{Key::space, none}}, {"launch 7"}, 7, 0},
        {"right, right, return from the first button", 0, 0, {{Key::right, none}, {Key::right, none}, {Key::enter, none}},
         {"mark 1", "mark 2", "launch 2"}, 2, 0},
        {"digits launch their button and leave the mark", 4, 10, {{Key::digit_1, none}, {Key::digit_0, none}},
         {"launch 10", "launch 19"}, 4, 10},
        {"page down: the next row", 3, 0, {{Key::page_down, none}}, {"new row 10"}, 3, 10},
        {"page up from the first row: the last", 3, 0, {{Key::page_up, none}}, {"new row 90"}, 3, 90},
        {"page down from the last row: the first", 3, 90, {{Key::page_down, none}}, {"new row 0"}, 3, 0},
        {"the menu key opens the focused button's properties", 6, 20, {{Key::menu, none}}, {"properties 26"}, 6, 20},
        {"shift+f10 too", 1, 0, {{Key::f10, shift}}, {"properties 1"}, 1, 0},
        {"ctrl+q saves and ends", 0, 0, {{Key::q, control}}, {"save and end"}, 0, 0},
        {"alt+f4 too", 0, 0, {{Key::f4, alt}}, {"save and end"}, 0, 0},
        {"escape gives the focus back", 5, 0, {{Key::escape, none}}, {"give back focus"}, 5, 0},
        {"ctrl+z undoes", 3, 20, {{Key::z, control}}, {"undo"}, 3, 20},
        {"ctrl+shift+z redoes", 3, 20, {{Key::z, control | shift}}, {"redo"}, 3, 20},
    };
    // Each case sets its own row and mark, so the cases do not depend on one another's state.
    for (const auto& c : cases) {
        window.row_offset = static_cast<std::int16_t>(c.row_offset);
        focused_on(c.start_column);
        // Every key in this table must be consumed, not passed on.
        for (const KeyPress& key : c.keys) EXPECT_EQ(keyboard->key_pressed(key), KeyOutcome::used) << c.what;
        EXPECT_THAT(effects->log, ElementsAreArray(c.log)) << c.what;
        EXPECT_EQ(window.focus_column, c.focus_column) << c.what;
        EXPECT_EQ(window.row_offset, c.row_offset_after) << c.what;
        // Leaves the keyboard unfocused so the next case's focus_in starts from the same state.
        keyboard->focus_out();
    }
}

// Focus alone shows neither the mark nor a label. The first key then both reveals the mark and
// moves it: from column 0, right logs only "mark 1", never "mark 0".
TEST_F(BarKeyboardTest, AtFirstTheMarkWaitsForAKeyWhichAlsoActs) {
    keyboard->focus_in();
    EXPECT_THAT(effects->log, IsEmpty());
    EXPECT_FALSE(effects->label_visible);
    press(Key::right);
    EXPECT_THAT(effects->log, ElementsAre("mark 1"));
}

// A summon while unfocused logs nothing. The later focus_in shows the mark at column 4 and places
// the tooltip exactly where a hover over column 4 would put it. focus_out logs "mark hidden" and
// clears focus_mark_column, but focus_column keeps 5, so focus returns there.
TEST_F(BarKeyboardTest, TheMarkShowsWithTheFocusAndItsButtonsTooltipAsIfHovered) {
    window.focus_column = 4;
    keyboard->summoned();
    EXPECT_THAT(effects->log, IsEmpty());
    keyboard->focus_in();
    EXPECT_THAT(effects->log, ElementsAre("mark 4"));
    EXPECT_EQ(window.focus_mark_column, 4);
    EXPECT_TRUE(effects->label_visible);
    EXPECT_EQ(effects->caption, "slot 4");
    EXPECT_EQ(effects->label_position.left, tooltip_position(app.layout, 4, effects->label_width, effects->client_width()).left);

    press(Key::right);
    EXPECT_EQ(effects->caption, "slot 5");

    keyboard->focus_out();
    EXPECT_THAT(effects->log, ElementsAre("mark 4", "mark 5", "mark hidden"));
    EXPECT_EQ(window.focus_mark_column, column_none);
    EXPECT_FALSE(effects->label_visible);
    // The focus comes back to the button it left.
    keyboard->focus_in();
    EXPECT_EQ(effects->log.back(), "mark 5");
    EXPECT_EQ(effects->caption, "slot 5");
}

// Slot 1 has a command but no name, so its caption is empty and the label hides. hover_column
// still becomes 1, as a pointer move onto the button would set it.
TEST_F(BarKeyboardTest, AButtonWithoutANameHidesTheLabelAsAMoveOntoItDoes) {
    app.slot_table[1].name.clear();
    app.slot_table[1].command = "/usr/bin/true";
    focused_on(0);
    ASSERT_TRUE(effects->label_visible);
    press(Key::right);
    EXPECT_FALSE(effects->label_visible);
    EXPECT_EQ(window.hover_column, 1);
}

// The pointer logs "pressed 3", and pointer_pressed then hides the mark. Only a key brings the
// mark back.
TEST_F(BarKeyboardTest, APointerPressHidesTheMarkUntilTheNextKeyWhichAlsoActs) {
    focused_on(2);
    pointer->mouse_down(testing::over(3), testing::button_y);
    keyboard->pointer_pressed();
    EXPECT_THAT(effects->log, ElementsAre("pressed 3", "mark hidden"));
    pointer->mouse_up(MouseButton::left, testing::over(3), testing::button_y);

    // The focus leaving and coming back does not bring it back either.
    keyboard->focus_out();
    keyboard->focus_in();
    EXPECT_EQ(window.focus_mark_column, column_none);

    effects->log.clear();
    // The mark was on column 2, so right lands on column 3. A move logs only where the mark lands.
    press(Key::right);
    EXPECT_THAT(effects->log, ElementsAre("mark 3"));
}

// A summon overrides a pointer press's hiding, but only once the keyboard has focus.
TEST_F(BarKeyboardTest, ASummonShowsTheMarkEvenAfterAPointerPress) {
    focused_on(6);
    keyboard->pointer_pressed();
    keyboard->summoned();
    EXPECT_THAT(effects->log, ElementsAre("mark hidden", "mark 6"));

    // A summon while the focus is elsewhere shows the mark only when the focus comes.
    keyboard->focus_out();
    keyboard->pointer_pressed();
    effects->log.clear();
    keyboard->summoned();
    EXPECT_THAT(effects->log, IsEmpty());
    keyboard->focus_in();
    EXPECT_THAT(effects->log, ElementsAre("mark 6"));
}

// A key that acts rather than moves logs the revealed mark first, then its action.
TEST_F(BarKeyboardTest, AKeyThatActsShowsTheHiddenMarkFirst) {
    const struct {
        KeyPress key;
        const char* action;
    } cases[] = {{{Key::enter, none}, "launch 2"}, {{Key::z, control}, "undo"}, {{Key::z, control | shift}, "redo"}};
    for (const auto& c : cases) {
        focused_on(2);
        keyboard->pointer_pressed();
        effects->log.clear();
        keyboard->key_pressed(c.key);
        EXPECT_THAT(effects->log, ElementsAre("mark 2", c.action));
    }
}

// Page down from offset 0 goes to offset 10, so the caption is "Row No. 2". The hover is cleared
// so that the tooltip under the mark is shown again on the next move.
TEST_F(BarKeyboardTest, ARowSwitchShowsTheRowNumberOverTheFocusedButtonsTooltip) {
    focused_on(3);
    ASSERT_EQ(effects->caption, "slot 3");
    press(Key::page_down);
    EXPECT_EQ(window.hint_mode, HintMode::hint_row_number);
    EXPECT_EQ(effects->caption, "Row No. 2");
    EXPECT_TRUE(effects->label_visible);
    EXPECT_EQ(window.hover_column, column_none);
    // The next move shows the new row's button under the mark.
    press(Key::right);
    press(Key::left);
    EXPECT_EQ(effects->caption, "slot 13");
    press(Key::enter);
    EXPECT_EQ(effects->log.back(), "launch 13");
}

// Offset 40 plus column 7 gives slot 47. The label is hidden and the hover forgotten, just as a
// right-click on a button does.
TEST_F(BarKeyboardTest, PropertiesFromTheKeyboardAreTheRightClicksProperties) {
    window.row_offset = 40;
    focused_on(7);
    ASSERT_TRUE(effects->label_visible);
    press(Key::menu);
    EXPECT_EQ(effects->log.back(), "properties 47");
    EXPECT_FALSE(effects->label_visible);
    EXPECT_EQ(window.hover_column, column_none);
}

// x 32 lies inside button 0, which spans x 12 to 66, and x 5 lies in the left margin. Either way
// every key is unused while the press lasts.
TEST_F(BarKeyboardTest, KeysDoNothingWhileAPointerPressIsUnderWay) {
    focused_on(0);
    for (const float press_x : {32.0f /* over button 0 */, 5.0f /* in the margin */}) {
        pointer->mouse_down(press_x, 40);
        effects->log.clear();
        for (const Key key : {Key::right, Key::enter, Key::page_down, Key::digit_1, Key::escape})
            EXPECT_EQ(press(key), KeyOutcome::unused) << press_x;
        EXPECT_EQ(press(Key::z, control), KeyOutcome::unused) << press_x;
        EXPECT_THAT(effects->log, IsEmpty()) << press_x;
        EXPECT_EQ(window.row_offset, 0) << press_x;
        // A release far below the bar ends the press, so the next pass can press again.
        pointer->mouse_up(MouseButton::middle, 300, 200);
    }
}

// Held keys repeat only right, page down and the undo and redo steps. The repeated return, digit,
// menu, Ctrl+Q and escape do nothing, yet every press still reports used, so the window system
// never sees them.
TEST_F(BarKeyboardTest, AKeyHeldDownRepeatsOnlyTheMovesAndTheStepsThroughTheChanges) {
    focused_on(0);
    const KeyRepeat again = KeyRepeat::repeated;
    for (const KeyPress key : {KeyPress{Key::right, none, again}, KeyPress{Key::right, none, again},
                               KeyPress{Key::page_down, none, again}, KeyPress{Key::enter, none, again},
                               KeyPress{Key::digit_1, none, again}, KeyPress{Key::menu, none, again},
                               KeyPress{Key::q, control, again}, KeyPress{Key::escape, none, again},
                               KeyPress{Key::z, control, again}, KeyPress{Key::z, control, again},
                               KeyPress{Key::z, control | shift, again}})
        EXPECT_EQ(keyboard->key_pressed(key), KeyOutcome::used);
    EXPECT_THAT(effects->log, ElementsAre("mark 1", "mark 2", "new row 10", "undo", "undo", "redo"));
}

// focus_out hides a tooltip, but a notice from the pointer stays until notice_ended.
TEST_F(BarKeyboardTest, TheFocusLeavingTakesATooltipButANoticeStaysItsTime) {
    focused_on(2);
    ASSERT_TRUE(effects->label_visible);
    keyboard->focus_out();
    EXPECT_FALSE(effects->label_visible);

    keyboard->focus_in();
    pointer->show_notice(2, "Removed \"xterm\" (Ctrl+Z to undo)");
    keyboard->focus_out();
    EXPECT_TRUE(effects->label_visible);
    EXPECT_EQ(effects->caption, "Removed \"xterm\" (Ctrl+Z to undo)");
    pointer->notice_ended();
    EXPECT_FALSE(effects->label_visible);
}

// Unbound keys, and bound keys with the wrong modifiers, are unused, log nothing and leave the
// mark where it was.
TEST_F(BarKeyboardTest, KeysWithoutAnActionAreLeftToTheWindowSystem) {
    focused_on(0);
    EXPECT_EQ(press(Key::other), KeyOutcome::unused);
    EXPECT_EQ(press(Key::right, control), KeyOutcome::unused);
    EXPECT_EQ(press(Key::f4), KeyOutcome::unused);
    EXPECT_THAT(effects->log, IsEmpty());
    EXPECT_EQ(window.focus_column, 0);
}

}  // namespace
}  // namespace tavilune
