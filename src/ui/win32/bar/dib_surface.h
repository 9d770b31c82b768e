#pragma once

#include "core/bar/draw_surface.h"
#include "core/model/colour.h"
#include "core/ports/system_colours.h"
#include "os/win32/windows_api.h"

#include <cstdint>
#include <functional>

namespace tavilune {

// The bar's persistent drawing surface: a DIB section of the client area in device pixels,
// kept in a memory device context, from which the window copies what it shows. Drawing is in
// pixels of 96 dpi; each covers the device pixels that device_edge gives it, so lines and
// boxes stay sharp and meet exactly at any scale, and icons, which come at their device size,
// are drawn pixel for pixel. Every primitive tells `changed` which device pixels it touched.
class DibSurface final : public DrawSurface {
public:
    using Changed = std::function<void(const RECT& device_pixels)>;

    DibSurface(const SystemColours& colours, Changed changed);
    ~DibSurface() override;
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    void line(int x, int y, int dx, int dy, ColourValue colour) override;
    void box(int x, int y, int dx, int dy, ColourValue colour) override;
    void filled_box(int x, int y, int dx, int dy, ColourValue colour) override;
    void draw_icon(int x, int y, const IconHandle& icon) override;

    // Clears the whole surface to the colour, which also fills what a resize adds.
    void set_background_colour(ColourValue colour);
    ColourValue background_colour() const;

    // `width` x `height` pixels at `scale` device pixels each. At the same scale, what is
    // drawn stays where the old and the new size overlap. False when the system cannot make a
    // bitmap of that size; the surface is empty then.
    bool resize(int width, int height, double scale);
    bool has_image() const;

    double scale() const;
    int width() const;   // in pixels
    int height() const;  // in pixels
    SIZE device_size() const;
    // The memory device context that holds the bitmap.
    HDC device_context() const;
    // A device pixel as 0x00RRGGBB.
    std::uint32_t device_pixel(int x, int y) const;

private:
    // Fills the pixels x0 ... x1, y0 ... y1, both ends included, in any order.
    void fill(int x0, int y0, int x1, int y1, ColourValue colour);
    void fill_device(RECT device, std::uint32_t pixel);
    std::uint32_t pixel_of(ColourValue colour) const;
    void release();

    const SystemColours& colours_;
    Changed changed_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ original_bitmap_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    SIZE device_size_{0, 0};
    int width_ = 0;
    int height_ = 0;
    double scale_ = 1;
    ColourValue background_ = 0;
};

}  // namespace tavilune
