/*
 * Paints the bar window's frame as bar_frame_width nested rings of filled GDI rectangles, each
 * ring's top and left edges in one colour and its bottom and right edges in another, scaled to
 * device pixels.
 */
#include "ui/win32/bar/window_frame_painting.h"

#include "core/bar/window_frame.h"
#include "core/model/device_scale.h"
#include "os/win32/windows_system_colours.h"

namespace tavilune {

namespace {

void fill(HDC dc, int left, int top, int right, int bottom, ColourValue colour) {
    // Empty or inverted rectangles are skipped; this happens when a ring's scaled thickness comes
    // out as zero or the window is smaller than the frame.
    if (left >= right || top >= bottom) return;
    const HBRUSH brush = ::CreateSolidBrush(colour_ref_of(colour));
    const RECT rect{left, top, right, bottom};
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}

}  // namespace

int frame_device_width(double scale) { return device_edge(bar_frame_width, scale); }

void paint_window_frame(HDC dc, int width, int height, double scale) {
    for (int i = 0; i < bar_frame_width; ++i) {
        const FrameRing& ring = window_frame_rings[static_cast<std::size_t>(i)];
        // Ring i runs from device_edge(i) to device_edge(i + 1), so the rings meet with no gap or
        // overlap, however device_edge rounds.
        const int outer = device_edge(i, scale);
        const int thickness = device_edge(i + 1, scale) - outer;
        const int left = outer, top = outer, right = width - outer, bottom = height - outer;
        // Top, left, bottom, right: the bottom and right edges take the corners they share.
        fill(dc, left, top, right, top + thickness, ring.top_left);
        fill(dc, left, top, left + thickness, bottom, ring.top_left);
        fill(dc, left, bottom - thickness, right, bottom, ring.bottom_right);
        fill(dc, right - thickness, top, right, bottom, ring.bottom_right);
    }
}

}  // namespace tavilune
