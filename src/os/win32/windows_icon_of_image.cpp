/*
 * Builds Windows icons and cursors from the core's square ARGB images: a top-down 32-bit DIB
 * section receives the pixels, and a 1-bit mask marks the fully transparent ones;
 * CreateIconIndirect then combines the two. The system copies both bitmaps into the icon, so they
 * are deleted here in every case.
 */
#include "os/win32/windows_icon_of_image.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace tavilune {

namespace {

// An icon, or a cursor with a hot spot, as ICONINFO tells; its bitmaps are the image's.
HICON icon_of(const IconImage& image, ICONINFO information) {
    const int side = image.side;
    BITMAPV5HEADER format{};
    format.bV5Size = sizeof format;
    format.bV5Width = side;
    // A negative height makes the rows run top down, so the first row of argb is the top row.
    format.bV5Height = -side;
    format.bV5Planes = 1;
    format.bV5BitCount = 32;
    format.bV5Compression = BI_BITFIELDS;
    format.bV5RedMask = 0x00FF0000;
    format.bV5GreenMask = 0x0000FF00;
    format.bV5BlueMask = 0x000000FF;
    format.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    const HDC screen = ::GetDC(nullptr);
    const HBITMAP colour =
        ::CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&format), DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    if (colour == nullptr) return nullptr;
    std::memcpy(bits, image.argb.data(), image.argb.size() * sizeof(std::uint32_t));

    // Mask rows are word-aligned, with side bits rounded up to a multiple of 16 and counted in
    // bytes: a side of 20 gives rows of 4 bytes.
    const int stride = ((side + 15) / 16) * 2;
    std::vector<std::uint8_t> mask_bits(static_cast<std::size_t>(stride) * static_cast<std::size_t>(side), 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if ((image.pixel(x, y) >> 24) == 0)
                mask_bits[static_cast<std::size_t>(y * stride + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    const HBITMAP mask = ::CreateBitmap(side, side, 1, 1, mask_bits.data());

    information.hbmMask = mask;
    information.hbmColor = colour;
    const HICON icon = mask != nullptr ? ::CreateIconIndirect(&information) : nullptr;
    ::DeleteObject(colour);
    if (mask != nullptr) ::DeleteObject(mask);
    return icon;
}

}  // namespace

HICON windows_icon_of(const IconImage& image) { return icon_of(image, ICONINFO{TRUE, 0, 0, nullptr, nullptr}); }

HCURSOR windows_cursor_of(const IconImage& image, POINT hot_spot) {
    return icon_of(image, ICONINFO{FALSE, static_cast<DWORD>(hot_spot.x), static_cast<DWORD>(hot_spot.y), nullptr, nullptr});
}

}  // namespace tavilune
