/*
 * Shows ChooseColorW over the owner window and returns the colour picked, or nothing when it is
 * cancelled.
 */
#include "os/win32/windows_colour_chooser.h"

#include <commdlg.h>

#include <algorithm>

namespace tavilune {

WindowsColourChooser::WindowsColourChooser(HWND owner) : owner_(owner) {
    // The sixteen custom colours start white; the array must outlive each call, so it is a member.
    std::fill(std::begin(own_colours_), std::end(own_colours_), RGB(255, 255, 255));
}

std::optional<Rgb> WindowsColourChooser::choose_colour(Rgb start) {
    CHOOSECOLORW chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = owner_;
    chooser.rgbResult = RGB(start.red, start.green, start.blue);
    chooser.lpCustColors = own_colours_;
    chooser.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN;
    if (!::ChooseColorW(&chooser)) return std::nullopt;
    return Rgb{GetRValue(chooser.rgbResult), GetGValue(chooser.rgbResult), GetBValue(chooser.rgbResult)};
}

}  // namespace tavilune
