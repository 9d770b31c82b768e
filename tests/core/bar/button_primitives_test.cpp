#include "core/bar/button_painting.h"

#include <gtest/gtest.h>

namespace tavilune {
namespace {

TEST(ButtonPaintingTest, OnlyLayoutsWithARowOfButtonsTheWindowSystemCanShowAreDrawable) {
    EXPECT_TRUE(is_drawable(BarLayout{}));
    EXPECT_TRUE(is_drawable(BarLayout{35, 0, 0, 0, "&H8000000F"}));
    EXPECT_TRUE(is_drawable(BarLayout{61, 30, 120, 200, "&H8000000F"}));
    EXPECT_FALSE(is_drawable(BarLayout{-40, 6, 12, 18, "&H8000000F"}));
    EXPECT_FALSE(is_drawable(BarLayout{20, -21, 12, 18, "&H8000000F"}));
    EXPECT_FALSE(is_drawable(BarLayout{32000, 6, 12, 18, "&H8000000F"}));
    EXPECT_FALSE(is_drawable(BarLayout{53, 6, 12, 20000, "&H8000000F"}));
}

}  // namespace
}  // namespace tavilune
