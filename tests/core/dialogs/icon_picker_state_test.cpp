/*
 * Tests IconPickerState, the state behind the icon picker: the icon file, the page of eight icons
 * shown in a strip, and the selected cell. strip_pressed maps a pointer x to a cell, and choice
 * joins the file with first_icon plus the cell. Changing the page or the file drops the selection.
 * Also tests strip_cell_reading, which describes one cell, and joined_path, which builds the
 * file's full name.
 */
#include "core/dialogs/icon_picker_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavilune {
namespace {

TEST(IconPickerState, OpensWithNoFileAndNothingToChoose) {
    IconPickerState state('/');
    EXPECT_EQ(state.first_icon(), 0);
    EXPECT_EQ(state.icon_source(), "");
    EXPECT_EQ(state.choice(), std::nullopt);
    EXPECT_EQ(state.strip_pressed(PointerButton::left, 10), std::nullopt);
}

TEST(IconPickerState, PressesSelectTheCellUnderThePointer) {
    struct Case {
        int x;
        int cell;
    };
    // Cells are 40 pixels wide, so x = 279 is cell 6 and 280 is cell 7. Any x past the strip's end
    // still selects the last cell, 7.
    const Case cases[] = {{0, 0}, {39, 0}, {40, 1}, {279, 6}, {280, 7}, {319, 7}, {320, 7}, {322, 7}, {400, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        IconPickerState state('/');
        state.file_clicked("/icons", "set.dll");
        // Moves to the second page, whose first icon is 8, so the chosen icon number is 8 plus the
        // cell.
        ASSERT_TRUE(state.next_page());
        EXPECT_EQ(state.strip_pressed(PointerButton::left, c.x), c.cell);
        ASSERT_TRUE(state.choice().has_value());
        EXPECT_EQ(state.choice()->file, "/icons/set.dll");
        EXPECT_EQ(state.choice()->icon_number, 8 + c.cell);
    }
}

TEST(IconPickerState, OnlyTheLeftButtonOnAFileSelects) {
    IconPickerState state('/');
    state.file_clicked("/icons", "set.dll");
    // A press of any other button returns no cell and selects nothing.
    EXPECT_EQ(state.strip_pressed(PointerButton::other, 50), std::nullopt);
    EXPECT_EQ(state.choice(), std::nullopt);
    // The left button at x = 50 selects cell 1.
    ASSERT_EQ(state.strip_pressed(PointerButton::left, 50), 1);
    // A later press of another button leaves the selection alone.
    EXPECT_EQ(state.strip_pressed(PointerButton::other, 300), std::nullopt);
    EXPECT_EQ(state.selected_cell(), 1);
}

// next_page, previous_page, file_clicked and source_dropped each clear the selection.
// source_dropped also empties the file and returns to the first page.
TEST(IconPickerState, EveryChangeDropsTheSelection) {
    IconPickerState state('/');
    state.file_clicked("/icons", "set.dll");
    state.strip_pressed(PointerButton::left, 0);
    ASSERT_TRUE(state.next_page());
    EXPECT_EQ(state.choice(), std::nullopt);

    state.strip_pressed(PointerButton::left, 0);
    ASSERT_TRUE(state.previous_page());
    EXPECT_EQ(state.choice(), std::nullopt);

    state.strip_pressed(PointerButton::left, 0);
    state.file_clicked("/icons", "other.ico");
    EXPECT_EQ(state.choice(), std::nullopt);
    EXPECT_EQ(state.icon_source(), "/icons/other.ico");

    ASSERT_TRUE(state.next_page());
    state.strip_pressed(PointerButton::left, 0);
    state.source_dropped();
    EXPECT_EQ(state.choice(), std::nullopt);
    EXPECT_EQ(state.icon_source(), "");
    EXPECT_EQ(state.first_icon(), 0);
}

// On the first page previous_page returns false and keeps the selected cell 3, from x = 120.
TEST(IconPickerState, PreviousPageOnTheFirstPageChangesNothing) {
    IconPickerState state('/');
    state.file_clicked("/icons", "set.dll");
    state.strip_pressed(PointerButton::left, 120);
    EXPECT_FALSE(state.previous_page());
    EXPECT_EQ(state.first_icon(), 0);
    EXPECT_EQ(state.selected_cell(), 3);
}

// Pages start at multiples of 8 up to 32760, which is 4096 pages and so 4095 moves. That page's
// cell 7 is icon 32767. A refused next_page leaves the selection in place, and stepping back lands
// on 32752.
TEST(IconPickerState, PagingStopsAtThePageHoldingIcon32767) {
    IconPickerState state('/');
    state.file_clicked("/icons", "set.dll");
    int pages = 0;
    while (state.next_page()) ++pages;
    EXPECT_EQ(pages, 4095);
    EXPECT_EQ(state.first_icon(), 32760);
    EXPECT_EQ(state.strip_pressed(PointerButton::left, 300), 7);
    EXPECT_EQ(state.choice()->icon_number, 32767);
    EXPECT_FALSE(state.next_page());
    EXPECT_EQ(state.selected_cell(), 7);

    EXPECT_TRUE(state.previous_page());
    EXPECT_EQ(state.first_icon(), 32752);
}

// Paging works with no file, but a press still selects nothing.
TEST(IconPickerState, PagesAlsoWithoutAFile) {
    IconPickerState state('/');
    EXPECT_TRUE(state.next_page());
    EXPECT_EQ(state.first_icon(), 8);
    EXPECT_EQ(state.strip_pressed(PointerButton::left, 10), std::nullopt);
}

// Icon labels count from one, so cell 0 on the second page, icon 8, reads "Icon 9". The second
// field is true only once a file is shown, and the third is true only for the selected cell.
TEST(StripCellReading, NamesTheIconsNumberFromOneAndOnlyAShownFilesCellsAreSelectable) {
    IconPickerState state('/');
    EXPECT_EQ(strip_cell_reading(state, 0), (StripCellReading{"Icon 1", false, false}));
    state.file_clicked("/icons", "set.dll");
    ASSERT_TRUE(state.next_page());
    ASSERT_EQ(state.strip_pressed(PointerButton::left, 45), 1);
    EXPECT_EQ(strip_cell_reading(state, 0), (StripCellReading{"Icon 9", true, false}));
    EXPECT_EQ(strip_cell_reading(state, 1), (StripCellReading{"Icon 10", true, true}));
    EXPECT_EQ(strip_cell_reading(state, 7), (StripCellReading{"Icon 16", true, false}));
}

// A separator is added only when the folder does not already end in one.
TEST(JoinedPath, PutsExactlyOneSeparatorBetween) {
    struct Case {
        const char* folder;
        char separator;
        const char* joined;
    };
    const Case cases[] = {
        {"/", '/', "/a.ico"},
        {"/usr/share", '/', "/usr/share/a.ico"},
        {"/media/stick/", '/', "/media/stick/a.ico"},
        {"C:\\", '\\', "C:\\a.ico"},
        {"C:\\Windows\\System32", '\\', "C:\\Windows\\System32\\a.ico"},
        {"D:\\icons\\", '\\', "D:\\icons\\a.ico"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(joined_path(c.folder, "a.ico", c.separator), c.joined);
    }
}

TEST(IconPickerState, AFileInADriveRootGetsNoSecondSeparator) {
    IconPickerState state('\\');
    state.file_clicked("C:\\", "shell32.dll");
    EXPECT_EQ(state.icon_source(), "C:\\shell32.dll");
    state.file_clicked("C:\\Windows", "shell32.dll");
    EXPECT_EQ(state.icon_source(), "C:\\Windows\\shell32.dll");
}

}  // namespace
}  // namespace tavilune
