/*
 * Checks UndoHistory, which keeps snapshots of AppState from the state it was built with. record
 * adds a step only when something the user sets has changed. undo and redo write a snapshot back
 * and return a StateChange naming the changed slots and whether the layout changed. A new record
 * after an undo drops the undone steps. Tests change the state first, then record, as the program
 * does.
 */
#include "core/session/undo_history.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace tavilune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sets both command and name, so the slot differs from an empty one in both.
void set(AppState& state, int slot, const std::string& name) {
    Slot& edited = state.slot_table[static_cast<std::size_t>(slot)];
    edited.command = "/usr/bin/" + name;
    edited.name = name;
}

std::string name_of(const AppState& state, int slot) { return state.slot_table[static_cast<std::size_t>(slot)].name; }

// Slot 0 is named "start", so an undo back to the beginning can be seen.
AppState starting_state() {
    AppState state;
    set(state, 0, "start");
    return state;
}

class UndoHistoryTest : public ::testing::Test {
protected:

    // A change as the program makes one: the state first, then the record.
    void change(int slot, const std::string& name) {
        set(state, slot, name);
        history.record(state);
    }

    AppState state = starting_state();
    // Built from the starting state, which is as far back as undo goes.
    UndoHistory history{state};
};

TEST_F(UndoHistoryTest, UndoTakesEachChangeBackInTurnToTheStartAndRedoBringsThemAgain) {
    change(0, "first");
    change(15, "second");
    change(0, "third");

    // Each undo names only the slots its own step changed: slot 0 here, then slot 15.
    std::optional<StateChange> step = history.undo(state);
    ASSERT_TRUE(step);
    EXPECT_THAT(step->changed_slots, ElementsAre(0));
    EXPECT_EQ(name_of(state, 0), "first");
    EXPECT_EQ(name_of(state, 15), "second");
    step = history.undo(state);
    EXPECT_THAT(step->changed_slots, ElementsAre(15));
    EXPECT_EQ(name_of(state, 15), "");
    history.undo(state);
    EXPECT_EQ(name_of(state, 0), "start");
    EXPECT_FALSE(history.undo(state)) << "the session's start is as far back as it goes";
    EXPECT_EQ(name_of(state, 0), "start");

    EXPECT_THAT(history.redo(state)->changed_slots, ElementsAre(0));
    EXPECT_EQ(name_of(state, 0), "first");
    history.redo(state);
    history.redo(state);
    EXPECT_EQ(name_of(state, 0), "third");
    EXPECT_EQ(name_of(state, 15), "second");
    EXPECT_FALSE(history.redo(state));
}

TEST_F(UndoHistoryTest, ANewChangeAfterAnUndoDropsWhatWasUndone) {
    change(1, "kept");
    change(2, "undone");
    // Recording "new" after this undo discards the "undone" step. The next undo then removes only
    // "new", and slot 2 stays empty.
    history.undo(state);
    change(3, "new");
    EXPECT_EQ(history.steps_undone(), 0u);
    EXPECT_FALSE(history.redo(state));
    history.undo(state);
    EXPECT_EQ(name_of(state, 3), "");
    EXPECT_EQ(name_of(state, 2), "");
    EXPECT_EQ(name_of(state, 1), "kept");
}

TEST_F(UndoHistoryTest, ASwapIsOneStepOverBothSlotsAndItsIconsComeBack) {
    set(state, 4, "four");
    // A fresh icon, so the undo can be checked for the same pointer coming back.
    state.slot_table[4].icon_handle = std::make_shared<IconImage>();
    history.record(state);
    const IconHandle zero_icon = state.slot_table[0].icon_handle;
    const IconHandle four_icon = state.slot_table[4].icon_handle;
    std::swap(state.slot_table[0], state.slot_table[4]);
    history.record(state);

    // A swap is one record over two slots, so one undo restores both, with their icon handles as
    // the same shared pointers.
    EXPECT_THAT(history.undo(state)->changed_slots, ElementsAre(0, 4));
    EXPECT_EQ(name_of(state, 0), "start");
    EXPECT_EQ(state.slot_table[4].icon_handle, four_icon);
    EXPECT_EQ(state.slot_table[0].icon_handle, zero_icon);
}

TEST_F(UndoHistoryTest, NothingChangedMakesNoStep) {
    history.record(state);
    state.slot_table[0].icon_handle = std::make_shared<IconImage>();
    // The icon handle alone is not compared, so this makes no step.
    history.record(state);
    EXPECT_EQ(history.steps_done(), 0u) << "a new icon alone is no change of the user's";
    EXPECT_FALSE(history.undo(state));
}

TEST_F(UndoHistoryTest, AChangeNotYetRecordedIsWhatUndoTakesBack) {
    change(1, "recorded");
    set(state, 2, "unrecorded");
    // The unrecorded edit counts as the step undone: slot 2 is cleared and the recorded slot 1
    // stays.
    EXPECT_THAT(history.undo(state)->changed_slots, ElementsAre(2));
    EXPECT_EQ(name_of(state, 2), "");
    EXPECT_EQ(name_of(state, 1), "recorded");
}

TEST_F(UndoHistoryTest, LayoutAndColourAreOneStepAndTheirTextIsRestoredAsItWas) {
    state.layout.button_size = 41;
    state.layout.bar_color_text = "255";
    history.record(state);

    const std::optional<StateChange> step = history.undo(state);
    // A layout-only step has no slots and reports the layout changed. The start had size 53 and
    // the colour text "&H8000000F".
    EXPECT_THAT(step->changed_slots, IsEmpty());
    EXPECT_EQ(step->layout, LayoutChange::changed);
    EXPECT_EQ(state.layout.button_size, 53);
    EXPECT_EQ(state.layout.bar_color_text, "&H8000000F");
    EXPECT_EQ(history.redo(state)->layout, LayoutChange::changed);
    // Redo brings back the text exactly as written, not a rewritten form.
    EXPECT_EQ(state.layout.bar_color_text, "255");
}

TEST_F(UndoHistoryTest, TheSameColourWrittenAnotherWayIsNoStep) {
    // The test takes this text as the starting colour written another way, so recording it adds no
    // step.
    state.layout.bar_color_text = "-2147483633";
    history.record(state);
    EXPECT_EQ(history.steps_done(), 0u);

    state.layout.bar_color_text = "not a colour";
    history.record(state);
    EXPECT_EQ(history.steps_done(), 1u) << "a text that names no colour is compared as text";
}

TEST_F(UndoHistoryTest, ASlotStepLeavesTheLayoutAlone) {
    change(3, "three");
    state.layout.button_spacing = 0;
    history.record(state);
    // The first undo takes back the spacing, back to 6. The second takes back slot 3 and reports
    // the layout kept.
    history.undo(state);
    const std::optional<StateChange> step = history.undo(state);
    EXPECT_EQ(step->layout, LayoutChange::kept);
    EXPECT_EQ(state.layout.button_spacing, 6);
    EXPECT_EQ(name_of(state, 3), "");
}

}  // namespace
}  // namespace tavilune
