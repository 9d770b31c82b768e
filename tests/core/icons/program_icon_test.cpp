/*
 * Tests the drawn program icon at logical size: three squares in red, green and blue with left
 * edges at 0, 11 and 22 and their tops at 11, each a two-pixel coloured frame, a grey inner edge
 * on the top and left of a transparent hollow, and a grey shadow one pixel right and below.
 */
#include "core/icons/program_icon.h"

#include <gtest/gtest.h>

namespace tavilune {
namespace {

constexpr std::uint32_t grey = 0xFF808080;
constexpr std::uint32_t transparent = 0;

struct Square {
    int left;
    std::uint32_t colour;
};

class ProgramIcon : public testing::TestWithParam<Square> {};

TEST_P(ProgramIcon, SquareHasFrameInnerEdgeHollowAndShadow) {
    const IconImage icon = program_icon(IconImage::logical_size);
    const auto [left, colour] = GetParam();
    const int top = 11;
    // Offsets are from the square's top left corner.
    const auto at = [&](int dx, int dy) { return icon.pixel(left + dx, top + dy); };
    EXPECT_EQ(at(0, 0), colour);
    EXPECT_EQ(at(1, 1), colour);
    // The frame spans offsets 0 to 8, two pixels thick on each side.
    EXPECT_EQ(at(8, 8), colour);
    EXPECT_EQ(at(7, 4), colour);
    EXPECT_EQ(at(2, 2), grey);  // inner edge, top and left of the hollow
    EXPECT_EQ(at(6, 2), grey);
    EXPECT_EQ(at(2, 6), grey);
    EXPECT_EQ(at(3, 3), transparent);  // the hollow
    EXPECT_EQ(at(6, 6), transparent);
    // The shadow starts one pixel in, so the corners at (9, 0) and (0, 9) stay transparent.
    EXPECT_EQ(at(9, 1), grey);  // shadow right and below
    EXPECT_EQ(at(9, 9), grey);
    EXPECT_EQ(at(1, 9), grey);
    EXPECT_EQ(at(9, 0), transparent);
    EXPECT_EQ(at(0, 9), transparent);
    EXPECT_EQ(at(0, -1), transparent);
}

INSTANTIATE_TEST_SUITE_P(RedGreenBlue, ProgramIcon,
                         testing::Values(Square{0, 0xFFFF0000}, Square{11, 0xFF00FF00}, Square{22, 0xFF0000FF}));

// Rows 0 and 10 lie above the squares, 21 just below the shadow row 20, and 31 is the last row.
TEST(ProgramIconImage, IsTransparentAboveAndBelowTheSquares) {
    const IconImage icon = program_icon(IconImage::logical_size);
    for (int x = 0; x < IconImage::logical_size; ++x) {
        EXPECT_EQ(icon.pixel(x, 0), transparent);
        EXPECT_EQ(icon.pixel(x, 10), transparent);
        EXPECT_EQ(icon.pixel(x, 21), transparent);
        EXPECT_EQ(icon.pixel(x, 31), transparent);
    }
}

}  // namespace
}  // namespace tavilune
