/*
 * Keeps an off-screen ARGB image of the widget at device-pixel size. clear, draw_icon and
 * draw_box_outline paint into that image and request an update, and paintEvent only copies the
 * area Qt asks for. Mouse presses and double clicks go to the on_press and on_double_click
 * callbacks with positions in logical pixels.
 */
#include "ui/qt/dialogs/picture_box.h"

#include "ui/qt/system/icon_qimage.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavilune {

PictureBox::PictureBox(const QRect& geometry, QColor background, QWidget* parent)
    : QWidget(parent), background_(background) {
    setGeometry(geometry);
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 2, a 100 by 40 widget gets a 200 by 80 image.
    surface_ = QImage((QSizeF(geometry.size()) * ratio).toSize(), QImage::Format_ARGB32);
    // Painters then work in logical pixels and fill each with its device pixels.
    surface_.setDevicePixelRatio(ratio);
    // Every pixel is painted from surface_, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.fill(background_);
}

void PictureBox::clear() {
    surface_.fill(background_);
    update();
}

void PictureBox::draw_icon(const IconHandle& icon, QPoint top_left) {
    if (!icon) return;
    QPainter painter(&surface_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The icon is scaled, with smoothing, to a logical_size square at top_left.
    painter.drawImage(QRect(top_left, QSize(IconImage::logical_size, IconImage::logical_size)), to_qimage(*icon));
    update();
}

void PictureBox::draw_box_outline(QPoint top_left, QPoint bottom_right, QColor colour) {
    QPainter painter(&surface_);
    // Both corners are included: from (0,0) to (3,3) the width is 4.
    const int width = bottom_right.x() - top_left.x() + 1;
    const int height = bottom_right.y() - top_left.y() + 1;
    painter.fillRect(top_left.x(), top_left.y(), width, 1, colour);
    painter.fillRect(top_left.x(), bottom_right.y(), width, 1, colour);
    painter.fillRect(top_left.x(), top_left.y(), 1, height, colour);
    painter.fillRect(bottom_right.x(), top_left.y(), 1, height, colour);
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const qreal ratio = surface_.devicePixelRatio();
    // The event rect is in logical pixels, so the source rect is scaled by the ratio to pick the
    // matching device pixels.
    const QRectF source(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio);
    painter.drawImage(QRectF(event->rect()), surface_, source);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (on_press) on_press(event->button(), event->position().toPoint());
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Without a double-click handler, the second press is handled as a plain press.
    if (!on_double_click) return mousePressEvent(event);
    on_double_click(event->button(), event->position().toPoint());
}

}  // namespace tavilune
