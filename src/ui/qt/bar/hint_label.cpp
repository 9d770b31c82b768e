/*
 * Draws the label's plain-text caption as QLabel does, then a one-pixel border over it. The border
 * always takes the normal look's frame colour.
 */
#include "ui/qt/bar/hint_label.h"

#include "core/bar/hint_label_look.h"
#include "ui/qt/system/qt_system_colours.h"

#include <QPainter>

namespace tavilune {

namespace {

constexpr int border_width = 1;

}  // namespace

HintLabel::HintLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // Margins the width of the border keep the caption from running under it.
    setContentsMargins(border_width, border_width, border_width, border_width);
    setAutoFillBackground(true);
}

void HintLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(qcolor_of(label_colours(LabelLook::normal).frame));
    // A one-pixel pen draws up to the rect's right and bottom edges inclusive, so shrinking by one
    // keeps the border inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace tavilune
