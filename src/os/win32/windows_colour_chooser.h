#pragma once

#include "core/ports/choosers.h"
#include "os/win32/windows_api.h"

namespace tavilune {

// The system's colour chooser (ChooseColorW), modal over `owner`, starting from the colour
// it is given, without the part for defining colours of one's own.
class WindowsColourChooser final : public ColourChooser {
public:
    explicit WindowsColourChooser(HWND owner);

    std::optional<Rgb> choose_colour(Rgb start) override;

private:
    HWND owner_;
    // The chooser insists on sixteen colours of the user's own; it cannot define any here.
    COLORREF own_colours_[16];
};

}  // namespace tavilune
