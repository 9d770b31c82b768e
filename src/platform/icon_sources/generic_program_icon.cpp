/*
 * Draws a fixed window-shaped icon: a dark frame, a blue title bar and a light client area.
 */
#include "platform/icon_sources/generic_program_icon.h"

namespace tavilune {
namespace {

constexpr std::uint32_t frame = 0xFF404040;
constexpr std::uint32_t title_bar = 0xFF2050A0;
constexpr std::uint32_t client = 0xFFF0F0F0;

void fill(IconImage& icon, int left, int top, int right, int bottom, std::uint32_t colour) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) icon.pixel(x, y) = colour;
}

}  // namespace

IconImage generic_program_icon() {
    IconImage icon;
    fill(icon, 2, 4, 30, 28, frame);
    // The rectangles leave out their right and bottom edges, so row 10 keeps the frame colour as a
    // line between the title bar and the client area.
    fill(icon, 3, 5, 29, 10, title_bar);
    fill(icon, 3, 11, 29, 27, client);
    return icon;
}

}  // namespace tavilune
