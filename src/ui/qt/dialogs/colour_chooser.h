#pragma once

#include <QColor>

#include <functional>

class QWidget;

namespace tavilune {

// Asks the user for a colour, starting from `start`, modally over `parent`. A dismissed
// chooser reports `start`; an invalid colour means the chooser could not be shown.
using ColourChooser = std::function<QColor(const QColor& start, QWidget* parent)>;

// Qt's own colour dialog, without its custom-colour part.
QColor choose_colour_in_qt_dialog(const QColor& start, QWidget* parent);

}  // namespace tavilune
