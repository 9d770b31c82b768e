#pragma once

#include "core/dialogs/icon_picker_state.h"
#include "core/model/colour.h"
#include "core/model/geometry.h"
#include "os/win32/windows_api.h"
#include "os/win32/windows_system_colours.h"
#include "ui/win32/bar/dib_surface.h"
#include "ui/win32/system/client_accessible.h"

#include <functional>

namespace tavilune {

// A borderless picture box of a dialog that keeps what is drawn on it: painting only copies
// it. A dialog template names its window class; the box lives as long as its window.
// Drawing is in pixels of 96 dpi, at the scale of the dialog's screen.
class PictureBox {
public:
    static constexpr const wchar_t* class_name = L"TavilunePictureBox";
    // Before the first template that names the class is made into a dialog.
    static void register_class();
    // The box of a window of the class; null for any other window.
    static PictureBox* of(HWND window);

    // Sizes the surface to the window, at `scale`, and clears it to `background`.
    void set_up(ColourValue background, double scale);
    void clear();
    DrawSurface& surface() { return surface_; }
    // A device pixel as 0x00RRGGBB.
    std::uint32_t device_pixel(int x, int y) const { return surface_.device_pixel(x, y); }

    // A mouse button went down at a pixel of the box.
    std::function<void(PointerButton button, PixelPoint at)> on_press;
    // What a screen reader reads of the box: by default the system's plain client area.
    ClientAccessibility accessibility;

private:
    explicit PictureBox(HWND window);
    static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    void paint();
    void pressed(PointerButton button, LPARAM at);

    HWND window_;
    WindowsSystemColours colours_;
    DibSurface surface_;
};

}  // namespace tavilune
