/*
 * Lists each screen's available area, which excludes the panels and docks the desktop reserves, in
 * Qt's screen order.
 */
#include "ui/qt/system/qt_screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace tavilune {

std::vector<PixelRect> QtScreens::available_areas() const {
    std::vector<PixelRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        areas.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    return areas;
}

}  // namespace tavilune
