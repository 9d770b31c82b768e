/*
 * Draws three hollow squares in red, green and blue in a row, each with a grey shadow, and
 * enlarges the drawing to the requested side.
 */
#include "core/icons/program_icon.h"

#include <array>

namespace tavilune {
namespace {

constexpr std::uint32_t grey = 0xFF808080;
constexpr int square_size = 9;
constexpr int frame_width = 2;
constexpr int square_top = 11;
// Squares 9 wide start 11 apart; the last spans 22 to 30, with its shadow column at 31.
constexpr std::array<int, 3> square_lefts{0, 11, 22};
constexpr std::array<std::uint32_t, 3> square_colours{0xFFFF0000, 0xFF00FF00, 0xFF0000FF};

void draw_square(IconImage& icon, int left, std::uint32_t colour) {
    const int top = square_top;
    // The shadow is offset one pixel down and right: one row just below the square and one column
    // just right of it.
    icon.fill(left + 1, top + square_size, square_size, 1, grey);
    icon.fill(left + square_size, top + 1, 1, square_size, grey);

    icon.fill(left, top, square_size, frame_width, colour);
    icon.fill(left, top + square_size - frame_width, square_size, frame_width, colour);
    icon.fill(left, top, frame_width, square_size, colour);
    icon.fill(left + square_size - frame_width, top, frame_width, square_size, colour);

    const int hollow_left = left + frame_width;
    const int hollow_top = top + frame_width;
    // A 9-pixel square with 2-pixel frames leaves a 5 x 5 hollow, whose top row and left column
    // are shaded grey.
    const int hollow_size = square_size - 2 * frame_width;
    icon.fill(hollow_left, hollow_top, hollow_size, 1, grey);
    icon.fill(hollow_left, hollow_top, 1, hollow_size, grey);
}

}  // namespace

IconImage program_icon(int side) {
    IconImage icon;
    for (std::size_t i = 0; i < square_lefts.size(); ++i) draw_square(icon, square_lefts[i], square_colours[i]);
    return enlarged(icon, side);
}

}  // namespace tavilune
