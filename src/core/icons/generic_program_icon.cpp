/*
 * Draws a framed window with a title bar and client area, then enlarges it; row 10 keeps the frame
 * colour as a dividing line.
 */
#include "core/icons/generic_program_icon.h"

namespace tavilune {
namespace {

constexpr std::uint32_t frame = 0xFF404040;
constexpr std::uint32_t title_bar = 0xFF2050A0;
constexpr std::uint32_t client = 0xFFF0F0F0;

}  // namespace

IconImage generic_program_icon(int side) {
    IconImage icon;
    icon.fill(2, 4, 28, 24, frame);
    icon.fill(3, 5, 26, 5, title_bar);
    icon.fill(3, 11, 26, 16, client);
    return enlarged(icon, side);
}

}  // namespace tavilune
