/*
 * Turns a Windows icon handle into the core's square ARGB image. GetIconInfo yields the icon's
 * mask and colour bitmaps, pixels_of copies each into 32-bit top-down rows, and icon_pixels
 * combines them. A colour bitmap with any nonzero alpha is taken as it is; otherwise the mask
 * decides transparency, and a mask-only icon is split into its AND and XOR halves. The bitmaps
 * GetIconInfo hands over are deleted here once read, and the result is scaled when its size
 * differs from the requested side.
 */
#include "os/win32/icon_from_handle.h"

#include "core/formats/pixels.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace tavilune {

namespace {

// The bitmap's pixels as 0xAARRGGBB words, rows top to bottom, with the alpha byte as stored.
std::optional<Pixels> pixels_of(HBITMAP bitmap) {
    BITMAP description{};
    if (!bitmap || !::GetObjectW(bitmap, sizeof description, &description)) return std::nullopt;
    // Height may reach twice the limit because a monochrome mask stacks two halves.
    if (description.bmWidth <= 0 || description.bmHeight <= 0 || description.bmWidth > max_icon_side ||
        description.bmHeight > 2 * max_icon_side)
        return std::nullopt;
    Pixels pixels;
    pixels.width = description.bmWidth;
    pixels.height = description.bmHeight;
    pixels.argb.resize(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = pixels.width;
    // A negative height makes GetDIBits return rows top to bottom.
    format.bmiHeader.biHeight = -pixels.height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    const HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(pixels.height), pixels.argb.data(), &format,
                                 DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    // A partial copy counts as unreadable.
    if (rows != pixels.height) return std::nullopt;
    return pixels;
}

bool has_alpha(const Pixels& pixels) {
    // One nonzero alpha byte means the bitmap carries real alpha; all zero means it has none and
    // the mask must decide.
    return std::any_of(pixels.argb.begin(), pixels.argb.end(), [](std::uint32_t pixel) { return (pixel >> 24) != 0; });
}

// A mask pixel read as 32 bits is white where the mask bit is set.
bool is_masked(std::uint32_t mask_pixel) { return (mask_pixel & 0x00FFFFFF) != 0; }

std::optional<Pixels> icon_pixels(const ICONINFO& information) {
    const std::optional<Pixels> mask = pixels_of(information.hbmMask);
    if (!mask) return std::nullopt;
    std::optional<Pixels> colour = pixels_of(information.hbmColor);
    if (!colour) {
        // A monochrome icon: the AND mask above the XOR mask, each as tall as the icon.
        if (mask->height % 2 != 0) return std::nullopt;
        // Example: a 32x64 mask gives a 32x32 picture, where pixel i reads the AND half at i and
        // the XOR half at count+i.
        Pixels picture{mask->width, mask->height / 2, {}};
        const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
        picture.argb.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            picture.argb[i] = is_masked(mask->argb[i]) ? 0 : (0xFF000000u | (mask->argb[count + i] & 0x00FFFFFF));
        return picture;
    }
    // The colour must match the mask's width and fit within its height, so indexing the mask by a
    // colour pixel's index stays in range.
    if (colour->width != mask->width || colour->height > mask->height) return std::nullopt;
    if (has_alpha(*colour)) return colour;
    for (std::size_t i = 0; i < colour->argb.size(); ++i)
        colour->argb[i] = is_masked(mask->argb[i]) ? 0 : (0xFF000000u | colour->argb[i]);
    return colour;
}

}  // namespace

IconHandle icon_image_of(HICON icon, int side) {
    ICONINFO information{};
    if (!icon || !::GetIconInfo(icon, &information)) return {};
    const std::optional<Pixels> pixels = icon_pixels(information);
    // Both bitmaps are deleted whether or not reading succeeded, because GetIconInfo hands them to
    // the caller.
    if (information.hbmColor) ::DeleteObject(information.hbmColor);
    if (information.hbmMask) ::DeleteObject(information.hbmMask);
    if (!pixels) return {};
    // An exact fit is copied over without scaling.
    if (pixels->width == side && pixels->height == side) {
        IconImage image(side);
        image.argb = pixels->argb;
        return std::make_shared<const IconImage>(std::move(image));
    }
    return std::make_shared<const IconImage>(scale_to_icon(*pixels, side));
}

}  // namespace tavilune
