/*
 * Converts between the icon's flat ARGB pixel array and QImage by copying row by row through
 * scanLine, which follows QImage's own row layout.
 */
#include "platform/icon_qimage.h"

#include <cstring>

namespace tavilune {

QImage to_qimage(const IconImage& icon) {
    QImage image(IconImage::size, IconImage::size, QImage::Format_ARGB32);
    for (int y = 0; y < IconImage::size; ++y)
        std::memcpy(image.scanLine(y), &icon.argb[static_cast<std::size_t>(y * IconImage::size)],
                    IconImage::size * sizeof(std::uint32_t));
    return image;
}

IconHandle icon_from_qimage(const QImage& image) {
    // A null image gives an empty handle.
    if (image.isNull()) return {};
    // Every input format is converted to the same 32-bit ARGB layout; after scaling, a second
    // conversion makes sure the copied rows are ARGB32 whatever format scaled returns.
    QImage scaled = image.convertToFormat(QImage::Format_ARGB32);
    // Other sizes are stretched to size by size, ignoring the aspect ratio, so 48 x 16 also
    // becomes 32 x 32.
    if (scaled.width() != IconImage::size || scaled.height() != IconImage::size)
        scaled = scaled.scaled(IconImage::size, IconImage::size, Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32);
    auto icon = std::make_shared<IconImage>();
    for (int y = 0; y < IconImage::size; ++y)
        std::memcpy(&icon->argb[static_cast<std::size_t>(y * IconImage::size)], scaled.constScanLine(y),
                    IconImage::size * sizeof(std::uint32_t));
    return icon;
}

}  // namespace tavilune
