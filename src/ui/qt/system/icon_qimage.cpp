/*
 * Converts between the core's square ARGB icon buffers and Qt images, copying one pixel row at a
 * time through scanLine rather than assuming the whole image is one contiguous block.
 */
#include "ui/qt/system/icon_qimage.h"

#include <cstring>

namespace tavilune {

QImage to_qimage(const IconImage& icon) {
    QImage image(icon.side, icon.side, QImage::Format_ARGB32);
    // Each row is side four-byte pixels: a side of 32 gives 128 bytes.
    const auto row_bytes = static_cast<std::size_t>(icon.side) * sizeof(std::uint32_t);
    for (int y = 0; y < icon.side; ++y)
        std::memcpy(image.scanLine(y), &icon.argb[static_cast<std::size_t>(y * icon.side)], row_bytes);
    return image;
}

IconHandle icon_from_qimage(const QImage& image, int side) {
    // A null image, such as one a reader failed to decode, gives an empty handle.
    if (image.isNull()) return {};
    QImage scaled = image.convertToFormat(QImage::Format_ARGB32);
    // The image is scaled only when its size differs, then converted back to ARGB32 so that the
    // rows copied below match IconImage's layout.
    if (scaled.width() != side || scaled.height() != side)
        scaled = scaled.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32);
    auto icon = std::make_shared<IconImage>(side);
    const auto row_bytes = static_cast<std::size_t>(side) * sizeof(std::uint32_t);
    for (int y = 0; y < side; ++y)
        std::memcpy(&icon->argb[static_cast<std::size_t>(y * side)], scaled.constScanLine(y), row_bytes);
    return icon;
}

}  // namespace tavilune
