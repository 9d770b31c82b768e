/*
 * Paints the window frame with GDI into a 32-bit DIB section and reads the pixels back. It then
 * compares each ring's colours with the core's window_frame_rings, converting the core's colour
 * values through colour_ref_of. At scale 1 the rings are one pixel each. At scale 1.5 the test
 * checks how many device pixels each ring takes.
 */
#include "ui/win32/bar/window_frame_painting.h"

#include "core/bar/window_frame.h"
#include "os/win32/windows_system_colours.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tavilune {
namespace {

// The frame painted on a bitmap of `width` x `height` device pixels, as 0x00RRGGBB.
std::vector<std::uint32_t> painted_frame(int width, int height, double scale) {
    // A negative height makes the bitmap top-down, so row y starts at y × width. At 32 bits a row
    // has no padding, which lets the pixels be copied as one block.
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // The bitmap must be selected into a memory DC for paint_window_frame to draw into its bits.
    // The previous object is put back before the DC and bitmap are deleted.
    const HBITMAP bitmap = ::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(dc, bitmap);
    paint_window_frame(dc, width, height, scale);
    ::GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> result(pixels, pixels + width * height);
    for (std::uint32_t& pixel : result) pixel &= 0x00FFFFFF;
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
    return result;
}

std::uint32_t pixel_of(ColourValue colour) {
    const COLORREF ref = colour_ref_of(colour);
    // A COLORREF stores red in its low byte, so its parts are reordered to match the DIB layout.
    return (std::uint32_t{GetRValue(ref)} << 16) | (std::uint32_t{GetGValue(ref)} << 8) | GetBValue(ref);
}

// Ring i's top and left edges in one colour, its bottom and right edges, corners included,
// in the other, the outermost ring first.
TEST(WindowFramePaintingTest, TheRingsAreThoseOfTheCoreAtScaleOne) {
    const int width = 20, height = 12;
    const std::vector<std::uint32_t> frame = painted_frame(width, height, 1);
    const auto at = [&](int x, int y) { return frame[static_cast<std::size_t>(y * width + x)]; };
    for (int i = 0; i < bar_frame_width; ++i) {
        const FrameRing& ring = window_frame_rings[static_cast<std::size_t>(i)];
        // For example, with i = 0, right is 19 and bottom is 11. Then (18, 0) has the top-left
        // colour, and the corners (19, 0) and (0, 11) have the bottom-right colour.
        const int right = width - 1 - i, bottom = height - 1 - i;
        EXPECT_EQ(at(i, i), pixel_of(ring.top_left)) << i;
        EXPECT_EQ(at(right - 1, i), pixel_of(ring.top_left)) << i;
        EXPECT_EQ(at(i, bottom - 1), pixel_of(ring.top_left)) << i;
        EXPECT_EQ(at(right, i), pixel_of(ring.bottom_right)) << i;
        EXPECT_EQ(at(i, bottom), pixel_of(ring.bottom_right)) << i;
        EXPECT_EQ(at(right, bottom), pixel_of(ring.bottom_right)) << i;
        EXPECT_EQ(at(width / 2, i), pixel_of(ring.top_left)) << i;
        EXPECT_EQ(at(width / 2, bottom), pixel_of(ring.bottom_right)) << i;
    }
    // The frame takes 3 device pixels at scale 1.
    EXPECT_EQ(frame_device_width(1), 3);
}

TEST(WindowFramePaintingTest, AtOneAndAHalfTheRingsAreTwoOneAndTwoDevicePixelsWide) {
    const int width = 30, height = 20;
    const std::vector<std::uint32_t> frame = painted_frame(width, height, 1.5);
    const auto at = [&](int x, int y) { return frame[static_cast<std::size_t>(y * width + x)]; };
    // Down column 15, rows 0 and 1 are ring 0, row 2 is ring 1, and rows 3 and 4 are ring 2: five
    // device pixels in all, matching frame_device_width(1.5).
    const ColourValue expected[] = {window_frame_rings[0].top_left, window_frame_rings[0].top_left,
                                    window_frame_rings[1].top_left, window_frame_rings[2].top_left,
                                    window_frame_rings[2].top_left};
    for (int y = 0; y < 5; ++y) EXPECT_EQ(at(15, y), pixel_of(expected[y])) << y;
    EXPECT_EQ(frame_device_width(1.5), 5);
}

}  // namespace
}  // namespace tavilune
