/*
 * Tests check which bar layouts count as drawable and how drop marks are painted onto a surface.
 * RecordingSurface turns each draw call into a string, so a test can compare the exact order of
 * drawing. mark_drop_targets compares the requested column set with window.marked_columns and
 * draws only the buttons whose mark appears or disappears. It then stores the new set, so the next
 * call starts from what is now on screen.
 */
#include "core/bar/button_painting.h"

#include "core/model/geometry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavilune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The default layout and a large layout (size 61, borders 120 and 200) are drawable; a negative
// size or spacing, a size of 32000 or a border of 20000 is not.
TEST(ButtonPaintingTest, OnlyLayoutsWithARowOfButtonsTheWindowSystemCanShowAreDrawable) {
    EXPECT_TRUE(is_drawable(BarLayout{}));
    EXPECT_TRUE(is_drawable(BarLayout{35, 0, 0, 0, "&H8000000F"}));
    EXPECT_TRUE(is_drawable(BarLayout{61, 30, 120, 200, "&H8000000F"}));
    EXPECT_FALSE(is_drawable(BarLayout{-40, 6, 12, 18, "&H8000000F"}));
    EXPECT_FALSE(is_drawable(BarLayout{20, -21, 12, 18, "&H8000000F"}));
    EXPECT_FALSE(is_drawable(BarLayout{32000, 6, 12, 18, "&H8000000F"}));
    EXPECT_FALSE(is_drawable(BarLayout{53, 6, 12, 20000, "&H8000000F"}));
}

// Logs each box by its corner and colour; lines only by their colour.
class RecordingSurface final : public DrawSurface {
public:
    // Coordinates are dropped, so a raised frame appears only as its count of shade lines.
    void line(int, int, int, int, ColourValue colour) override { log.push_back("line " + name(colour)); }
    void box(int x, int y, int dx, int dy, ColourValue colour) override {
        log.push_back("box " + std::to_string(x) + "," + std::to_string(y) + " +" + std::to_string(dx) + "," +
                      std::to_string(dy) + " " + name(colour));
    }
    void filled_box(int, int, int, int, ColourValue) override { log.push_back("filled box"); }
    void draw_icon(int, int, const IconHandle&) override { log.push_back("icon"); }

    // Only highlight and button_face are told apart; every other colour is logged as "shade".
    static std::string name(ColourValue colour) {
        switch (colour) {
        case highlight: return "highlight";
        case button_face: return "face";
        default: return "shade";
        }
    }
    std::vector<std::string> log;
};

TEST(DropMarks, AMarkIsTheButtonsTwoOuterRingsInTheHighlightColour) {
    RecordingSurface surface;
    BarWindowState window;
    mark_drop_targets(surface, BarLayout{}, window, column_bit(2));
    // With the default layout the button pitch is 60, so column 2 starts at x 12 + 120 = 132, y
    // 18; the inner ring is inset by one pixel and is two pixels smaller.
    EXPECT_THAT(surface.log, ElementsAre("box 132,18 +53,53 highlight", "box 133,19 +51,51 highlight"));
    EXPECT_EQ(window.marked_columns, column_bit(2));
}

TEST(DropMarks, OnlyButtonsWhoseMarkComesOrGoesAreDrawnAndAGoneMarkGetsTheRaisedFrame) {
    RecordingSurface surface;
    BarWindowState window;
    const BarLayout layout;
    mark_drop_targets(surface, layout, window, column_bit(0) | column_bit(1));
    surface.log.clear();

    mark_drop_targets(surface, layout, window, column_bit(1) | column_bit(9));
    // Column 0 loses its mark and is redrawn as a face box plus six shade lines, column 1 keeps
    // its mark and is skipped, and column 9 gains rings at 12 + 540 = 552.
    EXPECT_THAT(surface.log, ElementsAre("box 13,19 +52,52 face", "line shade", "line shade", "line shade", "line shade",
                                         "line shade", "line shade", "box 552,18 +53,53 highlight",
                                         "box 553,19 +51,51 highlight"));
    surface.log.clear();
    // The same set again changes nothing, so nothing is drawn.
    mark_drop_targets(surface, layout, window, column_bit(1) | column_bit(9));
    EXPECT_THAT(surface.log, IsEmpty());

    mark_drop_targets(surface, layout, window, 0);
    // Each unmarked button takes one face box plus six lines, so columns 1 and 9 give 7 × 2 = 14
    // entries.
    EXPECT_EQ(surface.log.size(), 14u) << "two raised frames";
    EXPECT_EQ(window.marked_columns, 0);
}

}  // namespace
}  // namespace tavilune
