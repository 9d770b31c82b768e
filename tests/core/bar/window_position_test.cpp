/*
 * Checks the conversion between a bar position saved in twips and whole window pixels, in both
 * directions and at several screen scales. It also checks that positions the window system cannot
 * take are refused, and that a bar no screen shows is moved back to the default place.
 */
#include "core/bar/window_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavilune {
namespace {

TEST(WindowPositionTest, TwipsBecomeWholePixels) {
    // At scale 1 a pixel is 15 twips: 135 / 15 = 9 and 2400 / 15 = 160.
    const auto at = [](float left, float top) { return window_pixel_position(BarPosition{left, top}); };
    ASSERT_TRUE(at(135, 2400));
    EXPECT_EQ(at(135, 2400)->x, 9);
    EXPECT_EQ(at(135, 2400)->y, 160);
    EXPECT_EQ(at(-150, 0)->x, -10);
    // Fractions of a pixel go to the nearest, halves upwards.
    EXPECT_EQ(at(142, 0)->x, 9);
    EXPECT_EQ(at(142.5f, 0)->x, 10);
    // -142.5 / 15 = -9.5 rounds up to -9, toward positive rather than away from zero.
    EXPECT_EQ(at(-142.5f, 0)->x, -9);
}

// Pixels from -32768 to 32767 on each axis are taken; one past either end, NaN or infinity gives
// an empty result.
TEST(WindowPositionTest, PositionsTheWindowSystemCannotTakeAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(window_pixel_position(BarPosition{-32768.0f * 15, 32767.0f * 15}));
    EXPECT_FALSE(window_pixel_position(BarPosition{-32769.0f * 15, 0}));
    EXPECT_FALSE(window_pixel_position(BarPosition{0, 32768.0f * 15}));
    EXPECT_FALSE(window_pixel_position(BarPosition{nan, 0}));
    EXPECT_FALSE(window_pixel_position(BarPosition{0, infinity}));
}

TEST(WindowPositionTest, AScreenPixelIsFifteenTwips) {
    const BarPosition position = bar_position_at(19, -4);
    EXPECT_FLOAT_EQ(position.bar_left, 285);
    EXPECT_FLOAT_EQ(position.bar_top, -60);
}

// Twips are a length: a screen of 1.5 device pixels to a 96-dpi pixel has 10 to a device
// pixel. A position saved on such a screen comes back to the same device pixel.
TEST(WindowPositionTest, TwipsScaleWithTheScreen) {
    // At scale 1.5 a device pixel is 10 twips, so 135 / 10 = 13.5 rounds to 14; at scale 2 a
    // device pixel is 7.5 twips, and 135 / 7.5 = 18.
    EXPECT_EQ(window_pixel_position(BarPosition{135, 2400}, 1.5)->x, 14);
    EXPECT_EQ(window_pixel_position(BarPosition{135, 2400}, 1.5)->y, 240);
    EXPECT_EQ(window_pixel_position(BarPosition{135, 2400}, 2)->x, 18);
    EXPECT_FLOAT_EQ(bar_position_at(100, -7, 1.5).bar_left, 1000);
    EXPECT_FLOAT_EQ(bar_position_at(100, -7, 1.5).bar_top, -70);
    // Round trip: every seventh device pixel from -3000 to 3000 at each scale is saved, rounded to
    // whole twips and read back, and lands on the same pixel.
    for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        for (int device = -3000; device <= 3000; device += 7) {
            const BarPosition saved = bar_position_at(static_cast<float>(device), 0, scale);
            // The file holds whole twips.
            const BarPosition read{std::round(saved.bar_left), 0};
            EXPECT_EQ(window_pixel_position(read, scale)->x, device) << scale;
        }
    }
}

TEST(WindowPositionTest, ABarOffEveryScreenComesBackToTheDefaultPlace) {
    // Two screens side by side; panels keep the top 30 pixels of the first.
    const std::vector<PixelRect> screens{{0, 30, 1024, 738}, {1024, 0, 1280, 1024}};
    const PixelSize bar{624, 96};
    const BarPosition default_place{};
    // A position stays when at least one pixel of the 624 by 96 bar falls on a screen. At (400,
    // 768) the bar spans x 400 to 1023, below the first screen and left of the second. At top -66
    // the bar's bottom edge ends at y 30.
    const struct {
        const char* what;
        BarPosition from_file;
        bool stays;
    } cases[] = {
        {"on the first screen", {15 * 100, 15 * 200}, true},
        {"on the second screen", {15 * 2000, 15 * 900}, true},
        {"partly off the left edge", {15 * -600, 15 * 300}, true},
        {"one pixel on, at the bottom right", {15 * 2303, 15 * 1023}, true},
        {"just off the bottom right", {15 * 2304, 15 * 1023}, false},
        {"just off the right of the bottom gap", {15 * 400, 15 * 768}, false},
        {"just above the first screen's free area", {15 * 100, 15 * (30 - 96)}, false},
        {"far off on the positive side", {300000, 300000}, false},
        {"far off on the negative side", {-300000, -300000}, false},
        {"at the window system's limit", {15 * 32767.0f, 15 * 32767.0f}, false},
    };
    for (const auto& c : cases) {
        const BarPosition placed = reachable_position(c.from_file, bar, screens);
        const BarPosition expected = c.stays ? c.from_file : default_place;
        EXPECT_FLOAT_EQ(placed.bar_left, expected.bar_left) << c.what;
        EXPECT_FLOAT_EQ(placed.bar_top, expected.bar_top) << c.what;
    }
}

TEST(WindowPositionTest, ScreensAndTheBarAreMeasuredInTheScreensDevicePixels) {
    // A 1920 x 1080 screen at 150 %: the default place is pixel (14, 240).
    const std::vector<PixelRect> screen{{0, 0, 1920, 1080}};
    // The bar is 624 by 96 scaled by 1.5, and positions are device pixels times 15 / 1.5 twips, so
    // off sits at device x 1920, the screen's right edge.
    const PixelSize bar{936, 144};
    const BarPosition on{15 * 1000 / 1.5f, 15 * 700 / 1.5f};
    const BarPosition off{15 * 1920 / 1.5f, 0};
    EXPECT_FLOAT_EQ(reachable_position(on, bar, screen, 1.5).bar_left, on.bar_left);
    EXPECT_FLOAT_EQ(reachable_position(off, bar, screen, 1.5).bar_left, BarPosition{}.bar_left);
}

TEST(WindowPositionTest, APositionTheWindowSystemRefusesIsLeftForStartUpToRefuse) {
    const BarPosition refused{std::numeric_limits<float>::quiet_NaN(), 0};
    // A NaN left is returned as it is rather than moved to the default place.
    EXPECT_TRUE(std::isnan(reachable_position(refused, PixelSize{624, 96}, {{0, 0, 800, 600}}).bar_left));
}

}  // namespace
}  // namespace tavilune
