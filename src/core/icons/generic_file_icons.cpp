/*
 * Draws three fallback icons as filled rectangles on an IconImage, with later fills covering
 * earlier ones, and hands each drawing to enlarged for the requested side.
 */
#include "core/icons/generic_file_icons.h"

namespace tavilune {
namespace {

constexpr std::uint32_t outline = 0xFF404040;
constexpr std::uint32_t paper = 0xFFFFFFFF;
constexpr std::uint32_t text_line = 0xFF909090;
constexpr std::uint32_t folder_yellow = 0xFFE8B040;
constexpr std::uint32_t sea = 0xFF3070C0;
constexpr std::uint32_t land = 0xFF40A040;

}  // namespace

IconImage generic_document_icon(int side) {
    IconImage icon;
    icon.fill(6, 2, 20, 28, outline);
    // The paper sits one pixel inside the outline on every side, which leaves a one-pixel border.
    icon.fill(7, 3, 18, 26, paper);
    for (int line = 0; line < 5; ++line) icon.fill(10, 8 + 4 * line, 12, 1, text_line);
    return enlarged(icon, side);
}

IconImage generic_folder_icon(int side) {
    IconImage icon;
    icon.fill(2, 5, 12, 4, outline);
    icon.fill(3, 6, 10, 3, folder_yellow);
    icon.fill(2, 8, 28, 20, outline);
    icon.fill(3, 9, 26, 18, folder_yellow);
    return enlarged(icon, side);
}

// A round sea of blocks with two continents.
IconImage generic_web_icon(int side) {
    IconImage icon;
    // Outline goes first for a tall, a square and a wide block, then sea one pixel inside each, so
    // only the outer edge of their union stays dark.
    icon.fill(10, 3, 12, 26, outline);
    icon.fill(6, 6, 20, 20, outline);
    icon.fill(3, 10, 26, 12, outline);
    icon.fill(11, 4, 10, 24, sea);
    icon.fill(7, 7, 18, 18, sea);
    icon.fill(4, 11, 24, 10, sea);
    icon.fill(9, 8, 6, 6, land);
    icon.fill(17, 15, 7, 8, land);
    return enlarged(icon, side);
}

}  // namespace tavilune
