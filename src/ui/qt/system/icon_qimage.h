#pragma once

#include "core/model/icon_handle.h"

#include <QImage>

namespace tavilune {

// The icon as an ARGB32 image of its own side, ready to draw with its transparency.
QImage to_qimage(const IconImage& icon);

// Any image, scaled smoothly to `side` x `side` with its transparency kept.
IconHandle icon_from_qimage(const QImage& image, int side);

}  // namespace tavilune
