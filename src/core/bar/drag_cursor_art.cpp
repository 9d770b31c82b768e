#include "core/bar/drag_cursor_art.h"

#include <algorithm>

namespace tavilune {

namespace {

constexpr std::uint32_t arrow_red = 0xFFFF0000;
constexpr std::uint32_t outline_white = 0xFFFFFFFF;
// The arrow fills the top-left 20 x 20 pixels, its outline included.
constexpr int arrow_extent = 20;
constexpr int arm_first = 9;  // the arms are the columns and rows 9 and 10
constexpr int arm_last = 10;
constexpr int tip_first = 1;
constexpr int tip_last = arrow_extent - 2;
constexpr int head_length = 4;

// One arm, running along `along` from tip to tip: 2 pixels wide, widening by one pixel
// each side per step towards either tip.
bool in_arm(int across, int along) {
    if (along < tip_first || along > tip_last) return false;
    const int from_tip = std::min(along - tip_first, tip_last - along);
    const int widening = from_tip < head_length ? from_tip : 0;
    return arm_first - widening <= across && across <= arm_last + widening;
}

bool in_arrow(int x, int y) { return in_arm(x, y) || in_arm(y, x); }

bool next_to_arrow(int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (in_arrow(x + dx, y + dy)) return true;
    return false;
}

}  // namespace

IconImage drag_cursor_art() {
    IconImage image(drag_cursor_size);
    for (int y = 0; y < arrow_extent; ++y) {
        for (int x = 0; x < arrow_extent; ++x) {
            if (in_arrow(x, y))
                image.pixel(x, y) = arrow_red;
            else if (next_to_arrow(x, y))
                image.pixel(x, y) = outline_white;
        }
    }
    return image;
}

}  // namespace tavilune
