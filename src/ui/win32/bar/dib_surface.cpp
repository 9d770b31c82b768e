/*
 * Draws into a top-down 32-bit DIB section's memory directly. Lines and boxes all become fill
 * calls over 96-dpi pixel ranges. fill maps each range through device_edge, and fill_device clips
 * the result to the bitmap, writes it, and reports the touched device rectangle to changed_. Icons
 * are alpha-blended pixel by pixel. resize builds the new bitmap before it frees the old one, so
 * drawing can carry over between them.
 */
#include "ui/win32/bar/dib_surface.h"

#include "core/formats/pixels.h"
#include "core/model/device_scale.h"

#include <algorithm>
#include <utility>

namespace tavilune {

namespace {

// The pixels from `start` that a line of extent `extent` covers, its end left out.
std::pair<int, int> line_span(int start, int extent) {
    // Start 5, extent 3 gives 5 ... 7; extent -3 gives 3 ... 5.
    if (extent >= 0) return {start, start + extent - 1};
    return {start + extent + 1, start};
}

std::uint32_t channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// The icon's pixel over the surface's: its alpha weighs the two.
std::uint32_t blended(std::uint32_t icon, std::uint32_t under) {
    const std::uint32_t alpha = icon >> 24;
    // Fully opaque: the icon's colour, with its alpha byte cleared to match the surface's
    // 0x00RRGGBB.
    if (alpha == 0xFF) return icon & 0x00FFFFFF;
    if (alpha == 0) return under;
    std::uint32_t result = 0;
    for (const int shift : {0, 8, 16}) {
        // Weighted mean of each channel, rounded to nearest by the +127. Icon 200 over 0 at alpha
        // 128 gives (25600 + 127) / 255 = 100.
        const std::uint32_t mixed = (channel(icon, shift) * alpha + channel(under, shift) * (255 - alpha) + 127) / 255;
        result |= mixed << shift;
    }
    return result;
}

}  // namespace

DibSurface::DibSurface(const SystemColours& colours, Changed changed)
    : colours_(colours), changed_(std::move(changed)) {}

DibSurface::~DibSurface() { release(); }

void DibSurface::release() {
    // The original bitmap is selected back before the DC is deleted, so the DIB is no longer
    // selected when it is deleted.
    if (dc_) {
        ::SelectObject(dc_, original_bitmap_);
        ::DeleteDC(dc_);
    }
    if (bitmap_) ::DeleteObject(bitmap_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    pixels_ = nullptr;
    device_size_ = {0, 0};
}

std::uint32_t DibSurface::pixel_of(ColourValue colour) const {
    const Rgb rgb = colour_on_desktop(colour, colours_);
    // 0x00RRGGBB is the memory order blue, green, red of a 32-bit BI_RGB pixel.
    return (std::uint32_t{rgb.red} << 16) | (std::uint32_t{rgb.green} << 8) | rgb.blue;
}

void DibSurface::fill_device(RECT device, std::uint32_t pixel) {
    device.left = std::max<LONG>(device.left, 0);
    device.top = std::max<LONG>(device.top, 0);
    device.right = std::min<LONG>(device.right, device_size_.cx);
    device.bottom = std::min<LONG>(device.bottom, device_size_.cy);
    // Nothing is written or reported when the clipped rectangle is empty or there is no bitmap.
    if (!pixels_ || device.left >= device.right || device.top >= device.bottom) return;
    for (LONG y = device.top; y < device.bottom; ++y) {
        std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * device_size_.cx;
        std::fill(row + device.left, row + device.right, pixel);
    }
    if (changed_) changed_(device);
}

void DibSurface::fill(int x0, int y0, int x1, int y1, ColourValue colour) {
    // Each pixel x covers device_edge(x) up to device_edge(x + 1), so the +1 includes the far end.
    // Neighbouring fills share an edge exactly and never overlap or leave a gap.
    const RECT device{device_edge(std::min(x0, x1), scale_), device_edge(std::min(y0, y1), scale_),
                      device_edge(std::max(x0, x1) + 1, scale_), device_edge(std::max(y0, y1) + 1, scale_)};
    fill_device(device, pixel_of(colour));
}

void DibSurface::line(int x, int y, int dx, int dy, ColourValue colour) {
    if (dx == 0 && dy == 0) return;
    if (dy == 0) {
        const auto [first, last] = line_span(x, dx);
        fill(first, y, last, y, colour);
    } else {
        const auto [first, last] = line_span(y, dy);
        fill(x, first, x, last, colour);
    }
}

void DibSurface::box(int x, int y, int dx, int dy, ColourValue colour) {
    // Four one-pixel-wide fills, so the outline covers dx + 1 by dy + 1 pixels; each corner is
    // written twice.
    fill(x, y, x + dx, y, colour);
    fill(x, y + dy, x + dx, y + dy, colour);
    fill(x, y, x, y + dy, colour);
    fill(x + dx, y, x + dx, y + dy, colour);
}

void DibSurface::filled_box(int x, int y, int dx, int dy, ColourValue colour) { fill(x, y, x + dx, y + dy, colour); }

void DibSurface::draw_icon(int x, int y, const IconHandle& icon) {
    if (!icon || !pixels_) return;
    const int left = device_edge(x, scale_);
    const int top = device_edge(y, scale_);
    // The side comes from the device edges of the icon's logical cell, so the icon fills exactly
    // the device pixels that cell covers.
    const int side = device_edge(x + IconImage::logical_size, scale_) - left;
    const int bottom = device_edge(y + IconImage::logical_size, scale_);
    // Icons come at the device size; another size is fitted to it first.
    IconImage fitted;
    const IconImage* image = icon.get();
    if (icon->side != side) {
        fitted = scale_to_icon(Pixels{icon->side, icon->side, icon->argb}, side);
        image = &fitted;
    }
    // Rows also stop at the cell's bottom edge, in case rounding makes it shorter than side.
    for (int row = 0; row < side && top + row < bottom; ++row) {
        const int device_y = top + row;
        if (device_y < 0 || device_y >= device_size_.cy) continue;
        std::uint32_t* line = pixels_ + static_cast<std::ptrdiff_t>(device_y) * device_size_.cx;
        for (int column = 0; column < side; ++column) {
            const int device_x = left + column;
            if (device_x < 0 || device_x >= device_size_.cx) continue;
            line[device_x] = blended(image->pixel(column, row), line[device_x]);
        }
    }
    // The notice carries the icon's whole cell, unclipped by the surface.
    if (changed_) changed_(RECT{left, top, left + side, bottom});
}

void DibSurface::set_background_colour(ColourValue colour) {
    // Kept even without a bitmap, so the next resize clears to it.
    background_ = colour;
    fill_device(RECT{0, 0, device_size_.cx, device_size_.cy}, pixel_of(colour));
}

ColourValue DibSurface::background_colour() const { return background_; }

bool DibSurface::resize(int width, int height, double scale) {
    const SIZE device{device_edge(width, scale), device_edge(height, scale)};
    HDC old_dc = dc_;
    HBITMAP old_bitmap = bitmap_;
    HGDIOBJ old_original = original_bitmap_;
    const SIZE old_size = device_size_;
    const bool same_scale = scale == scale_;
    // Members are cleared first, so a failure below leaves an empty surface whose has_image is
    // false.
    dc_ = nullptr;
    bitmap_ = nullptr;
    pixels_ = nullptr;
    device_size_ = {0, 0};
    width_ = width;
    height_ = height;
    scale_ = scale;

    // A zero width or height makes no bitmap, and resize then returns false.
    if (device.cx > 0 && device.cy > 0) {
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = device.cx;
        // Negative height makes the rows top-down, as the row indexing of pixels_ expects.
        format.bmiHeader.biHeight = -device.cy;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = ::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc_ = bitmap_ ? ::CreateCompatibleDC(nullptr) : nullptr;
        if (dc_) {
            original_bitmap_ = ::SelectObject(dc_, bitmap_);
            pixels_ = static_cast<std::uint32_t*>(bits);
            device_size_ = device;
            fill_device(RECT{0, 0, device.cx, device.cy}, pixel_of(background_));
            // At another scale, the old device pixels would not line up with the new pixels, so
            // nothing is copied; the background fill stands.
            if (old_dc && same_scale) {
                ::BitBlt(dc_, 0, 0, std::min(device.cx, old_size.cx), std::min(device.cy, old_size.cy), old_dc, 0, 0,
                         SRCCOPY);
                // Done before the pixels are next written directly, which GDI knows nothing of.
                ::GdiFlush();
            }
        } else if (bitmap_) {
            ::DeleteObject(bitmap_);
            bitmap_ = nullptr;
        }
    }
    if (old_dc) {
        ::SelectObject(old_dc, old_original);
        ::DeleteDC(old_dc);
    }
    if (old_bitmap) ::DeleteObject(old_bitmap);
    // The whole new surface is reported, or an empty rectangle when no bitmap was made.
    if (changed_) changed_(RECT{0, 0, device_size_.cx, device_size_.cy});
    return has_image();
}

bool DibSurface::has_image() const { return pixels_ != nullptr; }

double DibSurface::scale() const { return scale_; }

int DibSurface::width() const { return width_; }

int DibSurface::height() const { return height_; }

SIZE DibSurface::device_size() const { return device_size_; }

HDC DibSurface::device_context() const { return dc_; }

std::uint32_t DibSurface::device_pixel(int x, int y) const {
    // Outside the bitmap, or without one, this returns 0.
    if (!pixels_ || x < 0 || y < 0 || x >= device_size_.cx || y >= device_size_.cy) return 0;
    return pixels_[static_cast<std::ptrdiff_t>(y) * device_size_.cx + x] & 0x00FFFFFF;
}

}  // namespace tavilune
