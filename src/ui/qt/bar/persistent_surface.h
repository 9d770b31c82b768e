#pragma once

#include "core/bar/draw_surface.h"
#include "core/model/colour.h"
#include "core/model/geometry.h"

#include <QImage>
#include <QWidget>

#include <vector>

namespace tavilune {

// A widget whose content is an off-screen image: every primitive writes into the image
// and asks for a repaint of the pixels it touched; painting only copies the image. The
// image has the screen's device pixels: a logical pixel is a solid block of them, so lines
// and boxes stay sharp at any scale and icons are drawn from images of their device size.
class PersistentSurface : public QWidget, public DrawSurface {
public:
    explicit PersistentSurface(QWidget* parent);

    void line(int x, int y, int dx, int dy, ColourValue colour) override;
    void box(int x, int y, int dx, int dy, ColourValue colour) override;
    void filled_box(int x, int y, int dx, int dy, ColourValue colour) override;
    void draw_icon(int x, int y, const IconHandle& icon) override;

    // Clears the whole image to the colour, which also fills what a resize adds.
    void set_background_colour(ColourValue colour);
    ColourValue background_colour() const;
    // Sizes in logical pixels; takes the widget's device pixel ratio of the moment. Keeps what
    // is drawn where the old and the new size overlap.
    void resize_surface(int width, int height);
    // False when the image of that size could not be made.
    bool has_image() const;
    // In device pixels.
    const QImage& image() const;

    // Logical pixels shown in the colour over the image, no part of it: what the image keeps
    // stays as it is beneath them. No dots, none shown.
    void set_overlay(std::vector<PixelPoint> dots, ColourValue colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fill(const QRect& rect, ColourValue colour);
    QRect device_rect(const QRect& logical) const;
    QRect logical_bounds() const;
    QRect overlay_bounds() const;

    QImage image_;
    qreal ratio_ = 1;
    ColourValue background_ = 0;
    std::vector<PixelPoint> overlay_;
    ColourValue overlay_colour_ = 0;
};

}  // namespace tavilune
