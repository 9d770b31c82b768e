/*
 * Paints a raised frame as nested one-pixel rings, outermost first: ring i is `outer` shrunk by i
 * on every side, and its two colours come from entry i of window_frame_rings.
 */
#include "ui/qt/bar/dialog_frame.h"

#include "core/bar/window_frame.h"
#include "ui/qt/system/qt_system_colours.h"

#include <QPainter>
#include <QRect>

namespace tavilune {

namespace {

// One ring: the top and left edges in one colour, the bottom and right in another.
void paint_ring(QPainter& painter, const QRect& ring, ColourValue top_left, ColourValue bottom_right) {
    // The bottom and right strips are painted after the top and left ones. The top-right and
    // bottom-left corner pixels therefore end in the bottom_right colour. QRect's bottom() and
    // right() are the last row and column inside the ring.
    painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), qcolor_of(top_left));
    painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), qcolor_of(top_left));
    painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), qcolor_of(bottom_right));
    painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), qcolor_of(bottom_right));
}

}  // namespace

void paint_dialog_frame(QPainter& painter, const QRect& outer) {
    // Reads window_frame_rings at indices 0 to bar_frame_width - 1. Ring 1 of a 100x40 rect at
    // (0,0) is the 98x38 rect at (1,1).
    for (int i = 0; i < bar_frame_width; ++i) {
        const FrameRing& ring = window_frame_rings[static_cast<std::size_t>(i)];
        paint_ring(painter, outer.adjusted(i, i, -i, -i), ring.top_left, ring.bottom_right);
    }
}

}  // namespace tavilune
