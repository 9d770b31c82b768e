/*
 * Keeps the widget's content in an RGB32 image sized in device pixels. Each primitive turns its
 * logical rectangle into device pixels with device_rect, writes them straight into the image, and
 * asks for a repaint of the logical area it touched. paintEvent copies the asked-for part of the
 * image and draws the overlay dots over it. ratio_ is 1 until resize_surface reads the widget's
 * ratio, so resize_surface comes before drawing that should match the screen.
 */
#include "ui/qt/bar/persistent_surface.h"

#include "ui/qt/system/icon_qimage.h"
#include "ui/qt/system/qt_system_colours.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavilune {

namespace {

constexpr auto surface_format = QImage::Format_RGB32;

// The pixels from `start` that a line of extent `extent` covers, its end left out.
std::pair<int, int> line_span(int start, int extent) {
    // From 5 with extent 3 the span is 5..7. From 5 with extent -3 it is 3..5: the start is kept
    // and the far end dropped.
    if (extent >= 0) return {start, start + extent - 1};
    return {start + extent + 1, start};
}

QRect span_rect(int x0, int y0, int x1, int y1) {
    // Orders the corners, so either direction gives the same inclusive rectangle.
    return QRect(QPoint(std::min(x0, x1), std::min(y0, y1)), QPoint(std::max(x0, x1), std::max(y0, y1)));
}

}  // namespace

PersistentSurface::PersistentSurface(QWidget* parent) : QWidget(parent), image_(0, 0, surface_format) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Every edge is rounded the same way, so boxes that meet in logical pixels meet in device
// pixels too, without a gap or an overlap.
QRect PersistentSurface::device_rect(const QRect& logical) const {
    // Both edges go through the same rounding, using the next logical pixel's start minus one. At
    // ratio 1.5, logical x 1 maps to device 2..2 and x 2 maps to 3..3, so the two meet with no
    // gap.
    const auto device = [this](int coordinate) { return static_cast<int>(std::lround(coordinate * ratio_)); };
    return QRect(QPoint(device(logical.left()), device(logical.top())),
                 QPoint(device(logical.right() + 1) - 1, device(logical.bottom() + 1) - 1));
}

QRect PersistentSurface::logical_bounds() const {
    // The image's device size over the ratio, rounded by toSize.
    return QRect(QPoint(0, 0), (QSizeF(image_.size()) / ratio_).toSize());
}

void PersistentSurface::fill(const QRect& rect, ColourValue colour) {
    // Clipping happens first in logical pixels, then again in device pixels, because rounding can
    // reach one pixel past the image.
    const QRect clipped = rect.intersected(logical_bounds());
    if (clipped.isEmpty()) return;
    const QRect device = device_rect(clipped).intersected(image_.rect());
    const QRgb pixel = qcolor_of(colour).rgb();
    for (int y = device.top(); y <= device.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(row + device.left(), row + device.right() + 1, pixel);
    }
    // The repaint is asked for in logical coordinates, the widget's own.
    update(clipped);
}

void PersistentSurface::line(int x, int y, int dx, int dy, ColourValue colour) {
    // A zero-length line draws nothing. Any dy other than zero draws a vertical line at x, and dx
    // is not used then.
    if (dx == 0 && dy == 0) return;
    if (dy == 0) {
        const auto [first, last] = line_span(x, dx);
        fill(span_rect(first, y, last, y), colour);
    } else {
        const auto [first, last] = line_span(y, dy);
        fill(span_rect(x, first, x, last), colour);
    }
}

void PersistentSurface::box(int x, int y, int dx, int dy, ColourValue colour) {
    // The box reaches x + dx and y + dy inclusive, so dx 4 gives a box 5 pixels wide. A line of
    // extent 4 covers 4 pixels.
    const QRect rect = span_rect(x, y, x + dx, y + dy);
    fill(QRect(rect.topLeft(), QSize(rect.width(), 1)), colour);
    fill(QRect(rect.bottomLeft(), QSize(rect.width(), 1)), colour);
    fill(QRect(rect.topLeft(), QSize(1, rect.height())), colour);
    fill(QRect(rect.topRight(), QSize(1, rect.height())), colour);
}

void PersistentSurface::filled_box(int x, int y, int dx, int dy, ColourValue colour) {
    fill(span_rect(x, y, x + dx, y + dy), colour);
}

void PersistentSurface::draw_icon(int x, int y, const IconHandle& icon) {
    // Nothing is drawn for an empty handle or when no image could be made.
    if (!icon || image_.isNull()) return;
    const QRect square(x, y, IconImage::logical_size, IconImage::logical_size);
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The icon image is scaled into the square's device rectangle, smoothly, so it fills exactly
    // the pixels of the logical square.
    painter.drawImage(device_rect(square), to_qimage(*icon));
    update(square);
}

void PersistentSurface::set_background_colour(ColourValue colour) {
    background_ = colour;
    // fill clips this rectangle to the logical bounds, which cover the whole image.
    fill(image_.rect(), colour);
}

ColourValue PersistentSurface::background_colour() const { return background_; }

void PersistentSurface::resize_surface(int width, int height) {
    // The old logical bounds are taken before ratio_ changes, so the old content is copied in at
    // the new ratio.
    const QRect drawn = logical_bounds();
    ratio_ = devicePixelRatioF();
    // The image is null when its size is empty or cannot be allocated. has_image then reports
    // false, and fill and draw_icon write nothing.
    QImage resized(device_rect(QRect(0, 0, width, height)).size(), surface_format);
    if (!resized.isNull()) {
        resized.fill(qcolor_of(background_));
        QPainter painter(&resized);
        painter.drawImage(device_rect(drawn), image_);
    }
    image_ = resized;
    resize(width, height);
    update();
}

bool PersistentSurface::has_image() const { return !image_.isNull(); }

const QImage& PersistentSurface::image() const { return image_; }

QRect PersistentSurface::overlay_bounds() const {
    QRect bounds;
    // The union of one-pixel rects; an empty overlay gives an empty rect.
    for (const PixelPoint dot : overlay_) bounds |= QRect(dot.x, dot.y, 1, 1);
    return bounds;
}

void PersistentSurface::set_overlay(std::vector<PixelPoint> dots, ColourValue colour) {
    // The old dots' area is repainted from the image to erase them, then the new dots' area is
    // repainted to show them.
    update(overlay_bounds());
    overlay_ = std::move(dots);
    overlay_colour_ = colour;
    update(overlay_bounds());
}

void PersistentSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The target rect is in logical pixels and the source is the same area in device pixels.
    painter.drawImage(event->rect(), image_, device_rect(event->rect()));
    const QColor colour = qcolor_of(overlay_colour_);
    // Dots are painted only on screen and never written into the image.
    for (const PixelPoint dot : overlay_) painter.fillRect(QRect(dot.x, dot.y, 1, 1), colour);
}

}  // namespace tavilune
