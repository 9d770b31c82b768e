#include "ui/win32/bar/drag_cursor.h"

#include "core/bar/drag_cursor_art.h"
#include "core/model/icon_handle.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace tavilune {

HCURSOR make_drag_cursor(double scale) {
    const int side = icon_side_for(scale);
    const IconImage art = enlarged(drag_cursor_art(), side);

    BITMAPV5HEADER format{};
    format.bV5Size = sizeof format;
    format.bV5Width = side;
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
    const HBITMAP colour = ::CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&format), DIB_RGB_COLORS,
                                              &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    if (!colour) return nullptr;
    std::memcpy(bits, art.argb.data(), art.argb.size() * sizeof(std::uint32_t));

    // The mask marks the transparent pixels, for a system that draws cursors without alpha.
    const int stride = ((side + 15) / 16) * 2;
    std::vector<std::uint8_t> mask_bits(static_cast<std::size_t>(stride) * static_cast<std::size_t>(side), 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if ((art.pixel(x, y) >> 24) == 0)
                mask_bits[static_cast<std::size_t>(y * stride + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    const HBITMAP mask = ::CreateBitmap(side, side, 1, 1, mask_bits.data());

    ICONINFO information{};
    information.fIcon = FALSE;
    information.xHotspot = static_cast<DWORD>(drag_cursor_hot_spot.x * side / drag_cursor_size);
    information.yHotspot = static_cast<DWORD>(drag_cursor_hot_spot.y * side / drag_cursor_size);
    information.hbmMask = mask;
    information.hbmColor = colour;
    const HCURSOR cursor = ::CreateIconIndirect(&information);
    ::DeleteObject(colour);
    if (mask) ::DeleteObject(mask);
    return cursor;
}

}  // namespace tavilune
