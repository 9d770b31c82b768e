/*
 * Tests the pixel geometry of the bar, derived from a BarLayout's button size, spacing and
 * borders. This covers ten button columns, the client and window sizes around them, hit tests for
 * buttons, gaps and hot zones, and where labels and hints go. layout_of builds the layouts, and
 * default_layout at 53, 6, 12, 18 underlies most of the worked numbers.
 */
#include "core/model/geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavilune {
namespace {

BarLayout layout_of(std::int16_t size, std::int16_t spacing, std::int16_t vertical, std::int16_t horizontal) {
    BarLayout layout;
    layout.button_size = size;
    layout.button_spacing = spacing;
    layout.vertical_border = vertical;
    layout.horizontal_border = horizontal;
    return layout;
}

const BarLayout default_layout = layout_of(53, 6, 12, 18);
const BarLayout smallest_layout = layout_of(35, 0, 0, 0);
const BarLayout largest_layout = layout_of(61, 30, 120, 200);

TEST(Geometry, DefaultLayoutMeasures) {
    // Pitch is size plus spacing plus one: 53 + 6 + 1 = 60 here, and 35 + 0 + 1 = 36 for the
    // smallest layout. Row right is the last column's left plus size, 552 + 53 = 605, an edge that
    // is itself inside the row.
    EXPECT_EQ(button_pitch(default_layout), 60);
    for (int c = 0; c < 10; ++c) EXPECT_EQ(button_left(default_layout, c), 12 + 60 * c) << c;
    EXPECT_EQ(button_left(default_layout, 9), 552);
    EXPECT_EQ(row_right(default_layout), 605);
    EXPECT_EQ(row_right(default_layout), button_left(default_layout, 9) + 53);
    // An inset of 11 puts the first icon at 12 + 11 = 23 across and 18 + 11 = 29 down, the borders
    // plus the inset.
    EXPECT_FLOAT_EQ(icon_inset(default_layout), 11);
    EXPECT_EQ(icon_origin(default_layout, 0).x, 23);
    EXPECT_EQ(icon_origin(default_layout, 0).y, 29);
    EXPECT_EQ(icon_origin(default_layout, 9).x, 563);
}

TEST(Geometry, WindowAndClientSizes) {
    struct Case {
        const char* name;
        BarLayout layout;
        TwipSize window;
        PixelSize client;
    };
    // Client width is row right plus one plus the vertical border, 605 + 1 + 12 = 618. Client
    // height is both horizontal borders plus size plus one, 18 + 53 + 18 + 1 = 90. The window adds
    // the frame on each side and is counted in twips: 15 × (618 + 6) = 9360.
    const std::vector<Case> cases{
        {"default", default_layout, {9360, 1440}, {618, 90}},
        {"smallest", smallest_layout, {5490, 630}, {360, 36}},
        {"largest", largest_layout, {17040, 7020}, {1130, 462}},
    };
    for (const Case& c : cases) {
        const TwipSize window = bar_window_size(c.layout);
        const PixelSize client = bar_client_size(c.layout);
        EXPECT_EQ(window.width, c.window.width) << c.name;
        EXPECT_EQ(window.height, c.window.height) << c.name;
        EXPECT_EQ(client.width, c.client.width) << c.name;
        EXPECT_EQ(client.height, c.client.height) << c.name;
        // The frame takes 3 pixels on each side, so the right and bottom margins equal the left and top.
        EXPECT_EQ(window.width, twips_per_pixel * (client.width + 2 * bar_frame_width)) << c.name;
        EXPECT_EQ(client.width, row_right(c.layout) + 1 + c.layout.vertical_border) << c.name;
    }
    EXPECT_EQ(button_pitch(smallest_layout), 36);
    EXPECT_EQ(row_right(smallest_layout), 359);
    EXPECT_EQ(row_right(largest_layout), 1009);
}

TEST(Geometry, IconInsetAndOrigin) {
    // The expected insets for sizes 35, 53, 61 and 40 all equal half of the size minus 31.
    EXPECT_FLOAT_EQ(icon_inset(layout_of(35, 0, 0, 0)), 2);
    EXPECT_FLOAT_EQ(icon_inset(layout_of(61, 0, 0, 0)), 15);
    // An even size puts the inset on a half pixel; each coordinate rounds half to even.
    const BarLayout even = layout_of(40, 6, 12, 18);  // pitch 47, inset 4.5
    EXPECT_FLOAT_EQ(icon_inset(even), 4.5f);
    EXPECT_EQ(icon_origin(even, 0).x, 16);  // 16.5
    EXPECT_EQ(icon_origin(even, 1).x, 64);  // 63.5
    EXPECT_EQ(icon_origin(even, 2).x, 110);  // 110.5
    EXPECT_EQ(icon_origin(even, 0).y, 22);  // 22.5
    EXPECT_EQ(icon_origin(layout_of(40, 6, 12, 19), 0).y, 24);  // 23.5
}

struct PointCase {
    const char* name;
    float x;
    float y;
    bool expected;
};

TEST(Geometry, ButtonRowBoundsAreInclusiveAcrossAndOneShortDown) {
    // With the default layout the row spans x from 12 to 605 with both ends in. Down, it spans y
    // from 18 up to but not including 18 + 53 = 71. Fractions beyond either x end fall outside.
    const std::vector<PointCase> cases{
        {"left edge", 12, 40, true},       {"left of row", 11, 40, false},
        {"right edge", 605, 40, true},     {"right of row", 606, 40, false},
        {"top edge", 100, 18, true},       {"above row", 100, 17, false},
        {"lowest row inside", 100, 70, true}, {"lowest drawn pixel row", 100, 71, false},
        {"fraction past right", 605.5f, 40, false}, {"fraction before left", 11.5f, 40, false},
    };
    for (const PointCase& c : cases) EXPECT_EQ(in_button_row(default_layout, c.x, c.y), c.expected) << c.name;
}

TEST(Geometry, GapsLieStrictlyBetweenButtons) {
    // Button 0 covers 12 to 65, so its gap is 66 to 71 and button 1 starts at 72. Button 8 ends at
    // 545, so 546 is a gap. The margins outside the row are never gaps.
    const std::vector<PointCase> cases{
        {"last column of button 0", 65, 0, false}, {"first gap column", 66, 0, true},
        {"last gap column", 71, 0, true},          {"button 1", 72, 0, false},
        {"gap before column 9", 546, 0, true},     {"margin left of row", 5, 0, false},
        {"margin right of row", 610, 0, false},    {"inside button 4", 280, 0, false},
    };
    for (const PointCase& c : cases) EXPECT_EQ(in_gap(default_layout, c.x), c.expected) << c.name;

    const BarLayout no_spacing = layout_of(53, 0, 12, 18);
    for (int x = 0; x < 700; ++x) EXPECT_FALSE(in_gap(no_spacing, static_cast<float>(x))) << x;
}

TEST(Geometry, OverButtonIsRowWithoutGaps) {
    const std::vector<PointCase> cases{
        {"column 0 left", 12, 18, true}, {"column 0 right", 65, 70, true}, {"gap", 68, 40, false},
        {"column 9 right", 605, 40, true}, {"below", 65, 71, false},      {"left margin", 11, 40, false},
    };
    for (const PointCase& c : cases) EXPECT_EQ(over_button(default_layout, c.x, c.y), c.expected) << c.name;
}

TEST(Geometry, ColumnAt) {
    struct Case {
        float x;
        int column;
    };
    // Columns count from the left border in steps of the pitch, rounding down. So 71 is still
    // column 0, since a gap goes to the button on its left. The result is not limited to 0 to 9:
    // 11 gives -1, -100 gives -2 and 700 gives 11.
    const std::vector<Case> cases{{12, 0}, {65, 0}, {71, 0}, {72, 1}, {605, 9}, {552, 9}, {11, -1}, {-100, -2}, {700, 11}};
    for (const Case& c : cases) EXPECT_EQ(column_at(default_layout, c.x), c.column) << c.x;

    const BarLayout no_spacing = layout_of(53, 0, 12, 18);
    for (int c = 0; c < 9; ++c) {
        const int next_left = button_left(no_spacing, c + 1);
        EXPECT_EQ(column_at(no_spacing, static_cast<float>(next_left - 1)), c);
        EXPECT_EQ(column_at(no_spacing, static_cast<float>(next_left)), c + 1);
    }
    // Wherever the pointer is over a button, the column is that button's.
    for (float x = 0; x < 650; x += 0.5f) {
        if (!over_button(default_layout, x, 40)) continue;
        const int c = column_at(default_layout, x);
        ASSERT_GE(c, 0);
        ASSERT_LE(c, 9);
        EXPECT_LE(static_cast<float>(button_left(default_layout, c)), x);
        EXPECT_LE(x, static_cast<float>(button_left(default_layout, c) + 53));
    }
}

TEST(Geometry, ColumnAtStaysFiniteFarOutside) {
    // Far positions are held at plus or minus a million columns instead of being converted
    // unbounded.
    EXPECT_EQ(column_at(default_layout, 1e30f), 1000000);
    EXPECT_EQ(column_at(default_layout, -1e30f), -1000000);
}

TEST(Geometry, InsideClientIncludesRightAndBottomBounds) {
    EXPECT_TRUE(inside_client(0, 0, 618, 90));
    EXPECT_TRUE(inside_client(618, 90, 618, 90));
    EXPECT_FALSE(inside_client(-1, 0, 618, 90));
    EXPECT_FALSE(inside_client(0, -0.5f, 618, 90));
    EXPECT_FALSE(inside_client(619, 0, 618, 90));
    EXPECT_FALSE(inside_client(0, 91, 618, 90));
}

TEST(Geometry, HotZones) {
    const float height = 90;  // default client height
    struct Case {
        const char* name;
        float x;
        float y;
        float depth;
        bool exit;
        bool customize;
    };
    // Against client height 90, depth 15 starts both zones at y 76 = 90 − 15 + 1, and depth 3
    // starts them at 88. The exit zone runs x 2 to 80 and the customize zone 201 to 309, both ends
    // in, and y 90 itself still counts.
    const std::vector<Case> cases{
        {"exit left bound", 1, 89, 15, false, false},       {"exit first column", 2, 89, 15, true, false},
        {"exit last column", 80, 89, 15, true, false},      {"exit right bound", 81, 89, 15, false, false},
        {"customize left bound", 200, 89, 15, false, false}, {"customize first", 201, 89, 15, false, true},
        {"customize last", 309, 89, 15, false, true},       {"customize right bound", 310, 89, 15, false, false},
        {"depth 15 top bound", 40, 75, 15, false, false},   {"depth 15 first row", 40, 76, 15, true, false},
        {"depth 15 customize top", 250, 75, 15, false, false}, {"depth 15 customize row", 250, 76, 15, false, true},
        {"depth 3 top bound", 40, 87, 3, false, false},     {"depth 3 first row", 40, 88, 3, true, false},
        {"bottom edge", 250, 90, 3, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(in_exit_zone(c.x, c.y, height, c.depth), c.exit) << c.name;
        EXPECT_EQ(in_customize_zone(c.x, c.y, height, c.depth), c.customize) << c.name;
    }
    // With no horizontal border the depth-3 band reaches the lowest row of the row rectangle.
    const PixelSize smallest = bar_client_size(smallest_layout);
    EXPECT_TRUE(in_button_row(smallest_layout, 250, 34));
    EXPECT_TRUE(in_customize_zone(250, 34, static_cast<float>(smallest.height), zone_depth_over_button));
    EXPECT_LT(309, smallest.width);
}

TEST(Geometry, TooltipPosition) {
    struct Case {
        const char* name;
        BarLayout layout;
        int column;
        float width;
        float client_width;
        float left;
        float top;
    };
    // A tooltip centres on its column at left plus 27 minus half its width, 192 + 27 − 20 for
    // column 3. It is then kept at least 1 from the left and at most client width minus width, and
    // the right limit wins when the label is wider than the client. Top is the horizontal border
    // less 18 but never below 0: 40 gives 22, and 17 gives 0.
    const std::vector<Case> cases{
        {"centred on column 3", default_layout, 3, 40, 618, 192 + 27 - 20, 0},
        {"half pixel", default_layout, 0, 41, 618, 12 + 27 - 20.5f, 0},
        {"column 0, no border, wide label", layout_of(53, 6, 0, 18), 0, 80, 606, 1, 0},
        {"column 9 past right edge", default_layout, 9, 120, 618, 618 - 120, 0},
        {"wider than client", smallest_layout, 0, 400, 360, 360 - 400, 0},
        {"top above the buttons", layout_of(53, 6, 12, 40), 1, 40, 618, 72 + 27 - 20, 22},
        {"border below 18", layout_of(53, 6, 12, 17), 1, 40, 618, 72 + 27 - 20, 0},
    };
    for (const Case& c : cases) {
        const LabelPosition position = tooltip_position(c.layout, c.column, c.width, c.client_width);
        EXPECT_FLOAT_EQ(position.left, c.left) << c.name;
        EXPECT_FLOAT_EQ(position.top, c.top) << c.name;
    }
}

TEST(Geometry, RowLabelPosition) {
    struct Case {
        const char* name;
        BarLayout layout;
        float width;
        float client_width;
        float left;
    };
    // A row label is placed 27 + 1 in from the right border, so width 60 gives 618 − 12 − 27 − 30
    // − 1, limited to client width minus width. Unlike the tooltip it has no lower limit, so a
    // 500-wide label on a 360 client starts at −140. Its top follows the tooltip rule: border 30
    // gives 12.
    const std::vector<Case> cases{
        {"default", default_layout, 60, 618, 618 - 12 - 27 - 30 - 1},
        {"half pixel", default_layout, 61, 618, 618 - 12 - 27 - 30.5f - 1},
        {"past right edge", layout_of(53, 6, 0, 18), 200, 606, 606 - 200},
        {"wider than client, no lower bound", smallest_layout, 500, 360, -140},
    };
    for (const Case& c : cases) {
        const LabelPosition position = row_label_position(c.layout, c.width, c.client_width);
        EXPECT_FLOAT_EQ(position.left, c.left) << c.name;
    }
    EXPECT_FLOAT_EQ(row_label_position(layout_of(53, 6, 12, 30), 60, 618).top, 12);
    EXPECT_FLOAT_EQ(row_label_position(default_layout, 60, 618).top, 0);
}

TEST(Geometry, HintPosition) {
    // Both hint tops are the client height less 17: 90 − 17 = 73 and 36 − 17 = 19.
    EXPECT_FLOAT_EQ(hint_position(Hint::exit, 90).left, 1);
    EXPECT_FLOAT_EQ(hint_position(Hint::exit, 90).top, 73);
    EXPECT_FLOAT_EQ(hint_position(Hint::customize, 90).left, 200);
    EXPECT_FLOAT_EQ(hint_position(Hint::customize, 36).top, 19);
}

TEST(Geometry, LabelHitBoundsAreInclusive) {
    const float w = 40;
    const float h = 13;
    // For a 40 by 13 label the hit area runs 0 to 600 across and 0 to 195 down, 15 times each
    // size, with all four edges inside.
    const std::vector<PointCase> cases{
        {"top left", 0, 0, true},          {"right edge", 600, 0, true},     {"bottom edge", 0, 195, true},
        {"bottom right", 600, 195, true},  {"left of label", -1, 10, false}, {"above label", 10, -1, false},
        {"past right", 601, 10, false},    {"past bottom", 10, 196, false},
    };
    for (const PointCase& c : cases) EXPECT_EQ(label_hit(c.x, c.y, w, h), c.expected) << c.name;
}

}  // namespace
}  // namespace tavilune
