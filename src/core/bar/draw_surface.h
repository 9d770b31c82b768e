#pragma once

#include "core/model/colour.h"
#include "core/model/icon_handle.h"

namespace tavilune {

// The bar's persistent drawing surface, in pixels of the client area. Every primitive
// is one pixel wide and solid and overwrites what it covers; the end point is
// (x + dx, y + dy).
class DrawSurface {
public:
    virtual ~DrawSurface() = default;
    // Horizontal or vertical: covers the start point and leaves out the end point.
    virtual void line(int x, int y, int dx, int dy, ColourValue colour) = 0;
    // The rectangle's border, both corners included.
    virtual void box(int x, int y, int dx, int dy, ColourValue colour) = 0;
    // The rectangle with its inside: an extent of (31, 31) covers 32 x 32 pixels.
    virtual void filled_box(int x, int y, int dx, int dy, ColourValue colour) = 0;
    // Paints the icon's opaque pixels; an empty handle draws nothing.
    virtual void draw_icon(int x, int y, const IconHandle& icon) = 0;
};

}  // namespace tavilune
