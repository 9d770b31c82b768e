#pragma once

#include "core/model/icon_handle.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

namespace tavilune {

// A borderless picture box that keeps what is drawn on it: painting only copies it. What it
// keeps has the screen's device pixels, so icons and outlines stay sharp at any scale.
class PictureBox : public QWidget {
public:
    PictureBox(const QRect& geometry, QColor background, QWidget* parent);

    void clear();
    // An empty handle draws nothing.
    void draw_icon(const IconHandle& icon, QPoint top_left);
    // Both corners belong to the outline.
    void draw_box_outline(QPoint top_left, QPoint bottom_right, QColor colour);

    const QImage& surface() const { return surface_; }

    std::function<void(Qt::MouseButton button, QPoint position)> on_press;
    // The second press of a double click; without a handler it counts as a press.
    std::function<void(Qt::MouseButton button, QPoint position)> on_double_click;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QColor background_;
    QImage surface_;
};

}  // namespace tavilune
