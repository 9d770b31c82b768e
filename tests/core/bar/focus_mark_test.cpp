#include "core/bar/focus_mark.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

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

bool inside(const PixelRect& rect, PixelPoint point) {
    return rect.left <= point.x && point.x < rect.left + rect.width && rect.top <= point.y && point.y < rect.top + rect.height;
}

TEST(FocusMark, LiesInTheFaceBetweenTheRingsAndTheIcon) {
    const struct {
        const char* what;
        BarLayout layout;
        int column;
        PixelRect rect;
    } cases[] = {
        // Rings at 12 and 13, face at 14, mark at 15; the icon begins at 23.
        {"the default layout", layout_of(53, 6, 12, 18), 0, {15, 21, 48, 48}},
        {"its last button", layout_of(53, 6, 12, 18), 9, {555, 21, 48, 48}},
        // The icon begins 3 pixels in: the mark takes the one pixel of face before it.
        {"size 37", layout_of(37, 0, 0, 0), 1, {38 + 2, 2, 34, 34}},
        // The icon fills the face: the mark lies on its outermost pixels, inside the rings.
        {"size 35", layout_of(35, 0, 0, 0), 0, {2, 2, 32, 32}},
        {"size 61", layout_of(61, 30, 120, 200), 2, {120 + 2 * 92 + 3, 203, 56, 56}},
    };
    for (const auto& c : cases) {
        const PixelRect rect = focus_mark_rect(c.layout, c.column);
        EXPECT_EQ(std::make_pair(rect.left, rect.top), std::make_pair(c.rect.left, c.rect.top)) << c.what;
        EXPECT_EQ(std::make_pair(rect.width, rect.height), std::make_pair(c.rect.width, c.rect.height)) << c.what;
    }
}

// The rings, which a press and a release redraw, are the two outermost pixels on each side.
TEST(FocusMark, StaysInsideTheRingsAtEverySize) {
    for (int size = 35; size <= 61; ++size) {
        const BarLayout layout = layout_of(static_cast<std::int16_t>(size), 0, 0, 0);
        const PixelRect face{button_left(layout, 1) + 2, 2, size - 3, size - 3};
        for (const PixelPoint dot : focus_mark_dots(layout, 1))
            EXPECT_TRUE(inside(face, dot)) << "size " << size << " dot " << dot.x << "," << dot.y;
    }
}

TEST(FocusMark, IsEveryOtherPixelOfItsOutline) {
    const BarLayout layout = layout_of(53, 6, 12, 18);
    const PixelRect rect = focus_mark_rect(layout, 0);
    const std::vector<PixelPoint> dots = focus_mark_dots(layout, 0);
    // 48 x 48: an outline of 4 x 47 pixels, half of them dotted.
    EXPECT_EQ(dots.size(), 94u);
    for (const PixelPoint dot : dots) {
        EXPECT_TRUE(inside(rect, dot));
        EXPECT_EQ((dot.x - rect.left + dot.y - rect.top) % 2, 0);
    }
    EXPECT_TRUE(std::any_of(dots.begin(), dots.end(), [&](PixelPoint dot) { return dot.x == rect.left && dot.y == rect.top; }));
}

}  // namespace
}  // namespace tavilune
