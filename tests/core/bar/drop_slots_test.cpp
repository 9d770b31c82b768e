/*
 * Tests cover how dropped files choose their buttons. drop_target_columns starts at the button
 * under the files and spreads them over the later buttons in the row. drop_column maps a point to
 * a button column, or to none when the point falls on a gap or a border.
 */
#include "core/bar/drop_slots.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavilune {
namespace {

TEST(DropTargets, TheButtonUnderTheFilesAndTheEmptyOnesAfterItAreMarked) {
    SlotTable slots{};
    const int row_offset = 20;
    // With row_offset 20, slots 21, 23 and 24 are columns 1, 3 and 4 of the row.
    for (const int filled : {21, 23, 24}) slots[filled].command = "C:\\filled.exe";
    const struct {
        int column;
        std::size_t count;
        ColumnSet marked;
    } cases[] = {
        {1, 1, column_bit(1)},                                  // a filled button takes one file
        {1, 3, column_bit(1) | column_bit(2) | column_bit(5)},  // then the empty ones, skipping filled
        {8, 5, column_bit(8) | column_bit(9)},                  // the row ends first
        {0, 0, 0},
        {10, 1, 0},
    };
    // For column 1 with 3 files: column 1 takes one file, empty column 2 takes one, filled columns
    // 3 and 4 are skipped, and column 5 takes the last. Column 10 is already past the row's last
    // column, 9.
    for (const auto& c : cases)
        EXPECT_EQ(drop_target_columns(slots, row_offset, c.column, c.count), c.marked) << c.column << " " << c.count;
}

TEST(DropTargets, FilesLandOnAButtonOnlyOverIt) {
    BarLayout layout;
    layout.button_size = 53;
    layout.button_spacing = 6;
    layout.vertical_border = 12;
    layout.horizontal_border = 18;
    const struct {
        float x, y;
        std::optional<int> column;
    } cases[] = {
        {12, 18, 0}, {65, 70, 0}, {72, 40, 1}, {605, 40, 9}, {68, 40, std::nullopt}, {65, 71, std::nullopt},
        {11, 40, std::nullopt}, {40, 5, std::nullopt},
    };
    // Both edges of a button are inside, x 12 to 65 and y 18 to 70 for column 0. Points at x 68
    // (the gap), y 71, x 11 or y 5 hit no button.
    for (const auto& c : cases) EXPECT_EQ(drop_column(layout, c.x, c.y), c.column) << c.x << ", " << c.y;
}

}  // namespace
}  // namespace tavilune
