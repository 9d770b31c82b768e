/*
 * Paints a three-pixel bevelled frame just inside `outer`: three nested one-pixel rings, the outer
 * two lit on top and left and shaded on bottom and right, the innermost all in the button face
 * colour.
 */
#include "platform/surface/dialog_frame.h"

#include "model/colour.h"
#include "platform/surface/system_colours.h"

#include <QPainter>
#include <QRect>

namespace tavilune {

namespace {

// One ring: the top and left edges in one colour, the bottom and right in another.
void paint_ring(QPainter& painter, const QRect& ring, ColourValue top_left, ColourValue bottom_right) {
    painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), qcolor_of(top_left));
    painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), qcolor_of(top_left));
    // bottom() and right() are the last pixels inside the rect, and these two edges are painted
    // last, so for a 10x10 ring at the origin pixel (9,0) ends in the bottom-right colour.
    painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), qcolor_of(bottom_right));
    painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), qcolor_of(bottom_right));
}

}  // namespace

void paint_dialog_frame(QPainter& painter, const QRect& outer) {
    paint_ring(painter, outer, light_3d, dark_shadow_3d);
    paint_ring(painter, outer.adjusted(1, 1, -1, -1), highlight_3d, button_shadow);
    paint_ring(painter, outer.adjusted(2, 2, -2, -2), button_face, button_face);
}

}  // namespace tavilune
