/*
 * Checks the pure rules for dragging a button. How the drag ended follows from who took the drop
 * and whether the button was still held, and which slot move follows depends on that end. The
 * tests also check how move_carried_slot changes the slot table, which slots it reports as
 * changed, and the notice texts about a lost button. They run on a plain SlotTable with an icon
 * extractor that gives an icon only for the empty file name.
 */
#include "core/bar/bar_notices.h"
#include "core/bar/slot_moves.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace tavilune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The empty file name has an icon of its own, so that emptying can be seen to take it.
class EmptyNameIcon final : public IconExtractor {
public:
    bool names_icon_source(const std::string&) override { return true; }
    // Only the empty file name yields an icon and any other name yields no handle, so an emptied
    // slot can be recognised by holding exactly empty_name_icon.
    IconHandle extract(const std::string& file, int) override { return file.empty() ? empty_name_icon : nullptr; }
    IconHandle empty_name_icon = std::make_shared<IconImage>();
};

// Fills every field with a non-empty value built from name, plus a fresh icon image whose identity
// can be followed through a swap.
Slot filled(const std::string& name) {
    Slot slot;
    slot.command = "/usr/bin/" + name;
    slot.name = name;
    slot.icon_file = "/icons/" + name + ".png";
    slot.icon_number = 2;
    slot.start_in = "/home";
    slot.argument = "--" + name;
    slot.icon_handle = std::make_shared<IconImage>();
    return slot;
}

TEST(DragEnd, WhoTookTheDropAndTheButtonSayHowTheDragEnded) {
    const struct {
        DropTaker taker;
        ButtonAtEnd button;
        DragEnd end;
    } cases[] = {
        {DropTaker::this_bar, ButtonAtEnd::released, DragEnd::on_the_bar},
        {DropTaker::another_program, ButtonAtEnd::released, DragEnd::taken},
        {DropTaker::nobody, ButtonAtEnd::released, DragEnd::away},
        {DropTaker::nobody, ButtonAtEnd::held, DragEnd::cancelled},
        {DropTaker::this_bar, ButtonAtEnd::held, DragEnd::on_the_bar},
        {DropTaker::another_program, ButtonAtEnd::held, DragEnd::taken},
    };
    // Only a drop that nobody took depends on the button: released means dropped away, and still
    // held means cancelled.
    for (const auto& c : cases)
        EXPECT_EQ(drag_end(c.taker, c.button), c.end)
            << static_cast<int>(c.taker) << " " << static_cast<int>(c.button);
}

TEST(SlotMove, OnlyADropOnAnotherButtonSwapsAndOnlyADropAwayEmpties) {
    const struct {
        const char* what;
        DragEnd end;
        std::optional<int> to;
        SlotMove move;
    } cases[] = {
        {"on another button", DragEnd::on_the_bar, 7, SlotMove::swap},
        {"on its own button", DragEnd::on_the_bar, 3, SlotMove::none},
        {"on the bar between buttons", DragEnd::on_the_bar, std::nullopt, SlotMove::none},
        {"taken by a file manager", DragEnd::taken, std::nullopt, SlotMove::none},
        {"let go away from the bar", DragEnd::away, std::nullopt, SlotMove::empty},
        {"given up", DragEnd::cancelled, std::nullopt, SlotMove::none},
    };
    // The carried slot is always 3 here, so a drop target of 3 is a drop on its own button.
    for (const auto& c : cases) EXPECT_EQ(slot_move(c.end, 3, c.to), c.move) << c.what;
}

class MoveCarriedSlot : public ::testing::Test {
protected:
    // Slots 23 and 27 are filled; 29 is left as the table made it and is treated as empty below.
    MoveCarriedSlot() {
        table[23] = filled("editor");
        table[27] = filled("browser");
    }
    SlotTable table;
    EmptyNameIcon icons;
};

TEST_F(MoveCarriedSlot, DroppedOnAFilledButtonTheTwoSwapWithTheirIcons) {
    const IconHandle editor_icon = table[23].icon_handle;
    // The arguments are the end, the carried slot 27 and the drop target 23; the changed slots
    // come back as 23 then 27, and the whole slot, icon handle included, moves with the swap.
    EXPECT_THAT(move_carried_slot(table, DragEnd::on_the_bar, 27, 23, icons), ElementsAre(23, 27));
    EXPECT_EQ(table[23].name, "browser");
    EXPECT_EQ(table[27].name, "editor");
    EXPECT_EQ(table[27].argument, "--editor");
    EXPECT_EQ(table[27].icon_handle, editor_icon);
}

TEST_F(MoveCarriedSlot, DroppedOnAnEmptyButtonItMovesThereAndLeavesItsOwnEmpty) {
    // The empty slot 29 takes the editor and 23 is left empty, and both are reported as 23 and 29.
    EXPECT_THAT(move_carried_slot(table, DragEnd::on_the_bar, 23, 29, icons), ElementsAre(23, 29));
    EXPECT_EQ(table[29].name, "editor");
    EXPECT_TRUE(is_empty(table[23]));
}

TEST_F(MoveCarriedSlot, DroppedAwayItsSlotIsEmptiedWholeAndShowsTheEmptyNamesIcon) {
    EXPECT_THAT(move_carried_slot(table, DragEnd::away, 23, std::nullopt, icons), ElementsAre(23));
    const Slot& emptied = table[23];
    EXPECT_TRUE(is_empty(emptied));
    EXPECT_EQ(emptied.name, "");
    EXPECT_EQ(emptied.icon_file, "");
    EXPECT_EQ(emptied.icon_number, 0);
    EXPECT_EQ(emptied.start_in, "");
    EXPECT_EQ(emptied.argument, "");
    EXPECT_EQ(emptied.icon_handle, icons.empty_name_icon);
    EXPECT_EQ(table[27].name, "browser");
}

// Slot 100 and slot -1 lie outside the table; comparing commands against the copy taken first
// shows that no slot changed.
TEST_F(MoveCarriedSlot, EveryOtherEndAndEverySlotOutsideTheTableChangesNothing) {
    const SlotTable before = table;
    EXPECT_THAT(move_carried_slot(table, DragEnd::taken, 23, std::nullopt, icons), IsEmpty());
    EXPECT_THAT(move_carried_slot(table, DragEnd::cancelled, 23, std::nullopt, icons), IsEmpty());
    EXPECT_THAT(move_carried_slot(table, DragEnd::on_the_bar, 23, 23, icons), IsEmpty());
    EXPECT_THAT(move_carried_slot(table, DragEnd::on_the_bar, 23, 100, icons), IsEmpty());
    EXPECT_THAT(move_carried_slot(table, DragEnd::away, -1, std::nullopt, icons), IsEmpty());
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].command, before[i].command) << i;
}

TEST(BarNotices, ALostButtonIsNamedByItsNameOrElseItsCommandWithTheUndoKey) {
    Slot editor = filled("editor");
    // The slot's name is quoted when it has one; once the name is cleared, its command is quoted
    // instead.
    EXPECT_EQ(carry_notice(DragEnd::away, editor), "Removed \"editor\" (Ctrl+Z to undo)");
    EXPECT_EQ(drop_notice(editor), "Replaced \"editor\" (Ctrl+Z to undo)");
    editor.name.clear();
    EXPECT_EQ(carry_notice(DragEnd::away, editor), "Removed \"/usr/bin/editor\" (Ctrl+Z to undo)");
}

TEST(BarNotices, NothingIsToldWhenNoButtonWasLost) {
    const Slot editor = filled("editor");
    for (const DragEnd end : {DragEnd::on_the_bar, DragEnd::taken, DragEnd::cancelled})
        EXPECT_EQ(carry_notice(end, editor), "") << static_cast<int>(end);
    // A default Slot stands for a drop onto an empty button, which replaces nothing and so gets no
    // notice.
    EXPECT_EQ(drop_notice(Slot{}), "") << "a drop on an empty button";
}

}  // namespace
}  // namespace tavilune
