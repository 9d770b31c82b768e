/*
 * Tests the conversion between a bar position in twips and a window's pixel position at fifteen
 * twips to the pixel: rounding to whole pixels, refusal of values outside a signed 16-bit range or
 * not finite, and the way back.
 */
#include "bar/window_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavilune {
namespace {

TEST(WindowPositionTest, TwipsBecomeWholePixels) {
    const auto at = [](float left, float top) { return window_pixel_position(BarPosition{left, top}); };
    ASSERT_TRUE(at(135, 2400));
    // 135 / 15 = 9 and 2400 / 15 = 160.
    EXPECT_EQ(at(135, 2400)->x, 9);
    EXPECT_EQ(at(135, 2400)->y, 160);
    EXPECT_EQ(at(-150, 0)->x, -10);
    // Fractions of a pixel go to the nearest, halves upwards.
    EXPECT_EQ(at(142, 0)->x, 9);
    // 142.5 / 15 is exactly 9.5, giving 10, while -142.5 / 15 = -9.5 rounds up to -9, not away
    // from zero.
    EXPECT_EQ(at(142.5f, 0)->x, 10);
    EXPECT_EQ(at(-142.5f, 0)->x, -9);
}

TEST(WindowPositionTest, PositionsTheWindowSystemCannotTakeAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // The ends of a signed 16-bit pixel, -32768 and 32767, are accepted; one past either is
    // refused.
    EXPECT_TRUE(window_pixel_position(BarPosition{-32768.0f * 15, 32767.0f * 15}));
    EXPECT_FALSE(window_pixel_position(BarPosition{-32769.0f * 15, 0}));
    EXPECT_FALSE(window_pixel_position(BarPosition{0, 32768.0f * 15}));
    EXPECT_FALSE(window_pixel_position(BarPosition{nan, 0}));
    EXPECT_FALSE(window_pixel_position(BarPosition{0, infinity}));
}

TEST(WindowPositionTest, AScreenPixelIsFifteenTwips) {
    // 19 times 15 = 285 and -4 times 15 = -60.
    const BarPosition position = bar_position_at(19, -4);
    EXPECT_FLOAT_EQ(position.bar_left, 285);
    EXPECT_FLOAT_EQ(position.bar_top, -60);
}

}  // namespace
}  // namespace tavilune
