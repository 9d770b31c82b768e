/*
 * Lists the focus mark's dots for one button. It scans the whole rectangle and keeps the outline
 * pixels whose offset sum from the top-left corner is even.
 */
#include "core/bar/focus_mark.h"

namespace tavilune {

std::vector<PixelPoint> focus_mark_dots(const BarLayout& layout, int column) {
    const PixelRect rect = focus_mark_rect(layout, column);
    const int right = rect.left + rect.width - 1;
    const int bottom = rect.top + rect.height - 1;
    std::vector<PixelPoint> dots;
    for (int y = rect.top; y <= bottom; ++y) {
        for (int x = rect.left; x <= right; ++x) {
            const bool on_outline = y == rect.top || y == bottom || x == rect.left || x == right;
            // (left, top) has sum 0 and is kept, while its right neighbour has sum 1 and is
            // skipped.
            if (on_outline && (x - rect.left + y - rect.top) % 2 == 0) dots.push_back({x, y});
        }
    }
    return dots;
}

}  // namespace tavilune
