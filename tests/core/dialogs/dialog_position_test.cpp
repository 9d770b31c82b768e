/*
 * Tests dialog_position, which places a dialog of a given size beside an anchor rectangle, above
 * or below it or to its right or left. The dialog is centred on the anchor along the other axis
 * and is pulled inside a screen area. When neither side has room, it takes the roomier one. Also
 * tests screen_area_for, which picks the area showing most of a window, or else the nearest. The
 * operators and PrintTo overloads let gtest compare these types and print them in failure
 * messages.
 */
#include "core/dialogs/dialog_position.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tavilune {

bool operator==(PixelPoint a, PixelPoint b) { return a.x == b.x && a.y == b.y; }
void PrintTo(PixelPoint point, std::ostream* out) { *out << "(" << point.x << ", " << point.y << ")"; }
void PrintTo(PixelRect rect, std::ostream* out) {
    *out << "(" << rect.left << ", " << rect.top << ") " << rect.width << " x " << rect.height;
}

namespace {

// A screen of 1280 x 1024 whose panel takes the lowest 24 rows, and the bar's default size.
constexpr PixelRect screen{0, 0, 1280, 1000};
// The bar's width and height, used by bar_at for every bar-anchored case.
constexpr int bar_width = 624;
constexpr int bar_height = 96;
// The properties dialog with a title bar and borders around it.
constexpr PixelSize properties{416, 320};

PixelRect bar_at(int left, int top) { return {left, top, bar_width, bar_height}; }

// One placement: the anchor, the dialog's size, the area, which sides to try, and where its
// top-left corner must land.
struct PositionCase {
    const char* what;
    PixelRect anchor;
    PixelSize size;
    PixelRect area;
    Beside beside;
    PixelPoint expected;
};

// Prints only the description, so a failing parameter names its case.
void PrintTo(const PositionCase& c, std::ostream* out) { *out << c.what; }

class DialogPosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(DialogPosition, BesideTheAnchorAndWhollyInsideTheArea) {
    const PositionCase& c = GetParam();
    const PixelPoint at = dialog_position(c.anchor, c.size, c.area, c.beside);
    EXPECT_EQ(at, c.expected);
    // Containment can hold only when the dialog fits the area, so larger dialogs are checked
    // against the expected corner alone.
    if (c.size.width <= c.area.width && c.size.height <= c.area.height) {
        EXPECT_GE(at.x, c.area.left);
        EXPECT_GE(at.y, c.area.top);
        EXPECT_LE(at.x + c.size.width, c.area.left + c.area.width);
        EXPECT_LE(at.y + c.size.height, c.area.top + c.area.height);
    }
}

// The first case centres the dialog on the bar: 600 + 624/2 - 416/2 = 704. In the roomier-side
// case the 90-row anchor at 150 in a 400-row area has room for a 320-row dialog on neither side.
// It goes below, where there is more room, and is pulled up to 400 - 320 = 80. In the last case
// centring gives 800 + 100 - 160 = 740, whose bottom at 1060 passes 1000, so it moves up to 680.
// The bar at -500 centres at -396, which is pulled in to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogPosition,
    ::testing::Values(
        PositionCase{"bar at the bottom right: above it, centred on it", bar_at(600, 900), properties, screen,
                     Beside::above_or_below, {704, 900 - dialog_gap - 320}},
        PositionCase{"exactly room above", bar_at(300, 324), properties, screen, Beside::above_or_below,
                     {404, 0}},
        PositionCase{"one pixel short of room above: below", bar_at(300, 323), properties, screen,
                     Beside::above_or_below, {404, 323 + bar_height + dialog_gap}},
        PositionCase{"bar at the top: below it", bar_at(0, 0), properties, screen, Beside::above_or_below,
                     {104, bar_height + dialog_gap}},
        PositionCase{"bar partly off the right edge: pulled in", bar_at(1000, 600), properties, screen,
                     Beside::above_or_below, {1280 - 416, 600 - dialog_gap - 320}},
        PositionCase{"bar partly off the left edge: pulled in", bar_at(-500, 600), properties, screen,
                     Beside::above_or_below, {0, 276}},
        PositionCase{"no room either side: the roomier side, inside the area", {0, 150, 624, 90}, properties,
                     {0, 0, 1280, 400}, Beside::above_or_below, {104, 80}},
        PositionCase{"larger than the area: its top-left corner in it", bar_at(0, 100), {1500, 1200}, screen,
                     Beside::above_or_below, {0, 0}},
        PositionCase{"on a second screen to the right", bar_at(2000, 900), properties, {1280, 0, 1920, 1050},
                     Beside::above_or_below, {2104, 576}},
        PositionCase{"picker to the right of the dialog", {100, 300, 416, 320}, {425, 320}, screen,
                     Beside::right_or_left, {100 + 416 + dialog_gap, 300}},
        PositionCase{"no room to the right: to the left", {704, 576, 416, 320}, {425, 320}, screen,
                     Beside::right_or_left, {704 - dialog_gap - 425, 576}},
        PositionCase{"taller than its anchor: centred on it, kept above the panel", {704, 800, 416, 200},
                     {425, 320}, screen, Beside::right_or_left, {704 - dialog_gap - 425, 680}}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return "case_" + std::to_string(info.index); });

// A bar at 1000 spans columns 1000 to 1623, which is 280 on the left screen and 344 on the right,
// so the right screen wins. A bar off every screen takes the nearest one, and an empty list of
// areas gives an empty PixelRect.
TEST(ScreenArea, TheScreenShowingMostOfTheWindowElseTheNearest) {
    const PixelRect left_screen{0, 0, 1280, 1000};
    const PixelRect right_screen{1280, 0, 1920, 1050};
    const std::vector<PixelRect> areas{left_screen, right_screen};
    EXPECT_EQ(screen_area_for(bar_at(100, 100), areas), left_screen);
    EXPECT_EQ(screen_area_for(bar_at(1800, 100), areas), right_screen);
    EXPECT_EQ(screen_area_for(bar_at(1000, 100), areas), right_screen) << "344 of its columns there, 280 here";
    EXPECT_EQ(screen_area_for(bar_at(900, 100), areas), left_screen) << "380 of its columns here";
    EXPECT_EQ(screen_area_for(bar_at(5000, 100), areas), right_screen) << "off every screen: the nearest";
    EXPECT_EQ(screen_area_for(bar_at(-2000, 2000), areas), left_screen);
    EXPECT_EQ(screen_area_for(bar_at(0, 0), {}), PixelRect{});
}

}  // namespace
}  // namespace tavilune
