#pragma once

#include "model/icon_handle.h"

#include <QImage>

namespace tavilune {

// The icon as a 32 x 32 ARGB32 image, ready to draw with its transparency.
QImage to_qimage(const IconImage& icon);

// Any image, scaled smoothly to 32 x 32 with its transparency kept.
IconHandle icon_from_qimage(const QImage& image);

}  // namespace tavilune
