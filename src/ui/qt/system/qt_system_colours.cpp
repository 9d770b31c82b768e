#include "ui/qt/system/qt_system_colours.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace tavilune {

namespace {

// The palette roles that stand for the desktop's own system colours.
std::optional<QPalette::ColorRole> palette_role(int index) {
    switch (index) {
    case 5: return QPalette::Base;
    case 8: return QPalette::Text;
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;
    case 16: return QPalette::Dark;
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;
    case 21: return QPalette::Shadow;
    case 22: return QPalette::Midlight;
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return std::nullopt;
    }
}

// The classic desktop colours, 0xRRGGBB, for the indices without a palette role.
constexpr std::array<QRgb, last_system_colour + 1> classic_colours{
    0xC0C0C0,  // 0 scroll bar
    0x008080,  // 1 desktop
    0x000080,  // 2 active caption
    0x808080,  // 3 inactive caption
    0xC0C0C0,  // 4 menu
    0xFFFFFF,  // 5 window
    0x000000,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0xFFFFFF,  // 9 caption text
    0xC0C0C0,  // 10 active border
    0xC0C0C0,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x000080,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xC0C0C0,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xC0C0C0,  // 19 inactive caption text
    0xFFFFFF,  // 20 3D highlight
    0x000000,  // 21 3D dark shadow
    0xC0C0C0,  // 22 3D light
    0x000000,  // 23 tooltip text
    0xFFFFE1,  // 24 tooltip background
    0xB5B5B5,  // 25 unused
    0x0000FF,  // 26 hot light
    0x1084D0,  // 27 gradient active caption
    0xB5B5B5,  // 28 gradient inactive caption
    0xC0C0C0,  // 29 menu highlight
    0xC0C0C0,  // 30 menu bar
};

}  // namespace

Rgb QtSystemColours::system_colour(int index) const {
    QColor colour(Qt::black);
    if (const auto role = palette_role(index))
        colour = QGuiApplication::palette().color(*role);
    else if (index >= 0 && index <= last_system_colour)
        colour = QColor(classic_colours[static_cast<std::size_t>(index)]);
    return Rgb{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
               static_cast<std::uint8_t>(colour.blue())};
}

QColor qcolor_of(ColourValue colour) {
    const Rgb rgb = colour_on_desktop(colour, QtSystemColours{});
    return QColor(rgb.red, rgb.green, rgb.blue);
}

}  // namespace tavilune
