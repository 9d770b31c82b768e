#include "ui/qt/bar/dialog_frame.h"

#include "core/model/colour.h"
#include "core/model/geometry.h"
#include "ui/qt/system/system_colours.h"

#include <QPainter>
#include <QRect>

#include <array>

namespace tavilune {

namespace {

// One ring: the top and left edges in one colour, the bottom and right in another.
void paint_ring(QPainter& painter, const QRect& ring, ColourValue top_left, ColourValue bottom_right) {
    painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), qcolor_of(top_left));
    painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), qcolor_of(top_left));
    painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), qcolor_of(bottom_right));
    painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), qcolor_of(bottom_right));
}

}  // namespace

void paint_dialog_frame(QPainter& painter, const QRect& outer) {
    struct Ring {
        ColourValue top_left;
        ColourValue bottom_right;
    };
    // Outermost first, one pixel each.
    constexpr std::array<Ring, bar_frame_width> rings{
        {{light_3d, dark_shadow_3d}, {highlight_3d, button_shadow}, {button_face, button_face}}};
    for (int i = 0; i < bar_frame_width; ++i)
        paint_ring(painter, outer.adjusted(i, i, -i, -i), rings[static_cast<std::size_t>(i)].top_left,
                   rings[static_cast<std::size_t>(i)].bottom_right);
}

}  // namespace tavilune
