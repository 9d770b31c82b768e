/*
 * Reads desktop colours through GetSysColor and turns colour values into GDI COLORREFs by
 * resolving them against the current system colours.
 */
#include "os/win32/windows_system_colours.h"

#include "os/win32/windows_api.h"

namespace tavilune {

Rgb WindowsSystemColours::system_colour(int index) const {
    // An index out of range gives the default Rgb without calling the system.
    if (index < 0 || index > last_system_colour) return Rgb{};
    const COLORREF colour = ::GetSysColor(index);
    return Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

unsigned long colour_ref_of(ColourValue colour) {
    const Rgb rgb = colour_on_desktop(colour, WindowsSystemColours{});
    return RGB(rgb.red, rgb.green, rgb.blue);
}

}  // namespace tavilune
