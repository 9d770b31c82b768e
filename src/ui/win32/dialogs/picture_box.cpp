/*
 * Defines a window class whose object is made at WM_NCCREATE, kept in GWLP_USERDATA and deleted at
 * WM_NCDESTROY. Painting copies the kept DibSurface and fills the strips it does not reach.
 * Presses are turned into 96-dpi pixels for on_press. set_up() must run once the window has its
 * size.
 */
#include "ui/win32/dialogs/picture_box.h"

#include "core/model/device_scale.h"

#include <windowsx.h>

namespace tavilune {

// colours_ is declared before surface_, so it is built before the surface takes it. Only the
// changed rectangle is invalidated, without erasing.
PictureBox::PictureBox(HWND window)
    : window_(window), surface_(colours_, [window](const RECT& changed) { ::InvalidateRect(window, &changed, FALSE); }) {}

void PictureBox::register_class() {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    // A class already registered in this module is left as it is, so repeat calls return here.
    if (::GetClassInfoExW(::GetModuleHandleW(nullptr), class_name, &window_class)) return;
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = ::GetModuleHandleW(nullptr);
    window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = class_name;
    ::RegisterClassExW(&window_class);
}

PictureBox* PictureBox::of(HWND window) {
    wchar_t name[64]{};
    // GWLP_USERDATA is read only after the class name matches, because other windows keep other
    // values there.
    if (!window || !::GetClassNameW(window, name, 64) || std::wstring_view(name) != class_name) return nullptr;
    return reinterpret_cast<PictureBox*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

void PictureBox::set_up(ColourValue background, double scale) {
    RECT client{};
    ::GetClientRect(window_, &client);
    // The client's device size becomes 96-dpi pixels at the scale, and paint() fills whatever that
    // leaves over.
    surface_.resize(pixel_at_device(client.right, scale), pixel_at_device(client.bottom, scale), scale);
    surface_.set_background_colour(background);
}

void PictureBox::clear() { surface_.set_background_colour(surface_.background_colour()); }

void PictureBox::paint() {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(window_, &paint);
    RECT client{};
    ::GetClientRect(window_, &client);
    const SIZE kept = surface_.device_size();
    if (surface_.has_image()) ::BitBlt(dc, 0, 0, kept.cx, kept.cy, surface_.device_context(), 0, 0, SRCCOPY);
    // The few device pixels past the last whole pixel show the background.
    HBRUSH background = ::CreateSolidBrush(colour_ref_of(surface_.background_colour()));
    // The right strip takes the full height, while the lower one stops at kept.cx. For a 100 × 50
    // client over a 99 × 48 image, this gives {99,0,100,50} and {0,48,99,50}.
    const RECT right{kept.cx, 0, client.right, client.bottom};
    const RECT below{0, kept.cy, kept.cx, client.bottom};
    ::FillRect(dc, &right, background);
    ::FillRect(dc, &below, background);
    ::DeleteObject(background);
    ::EndPaint(window_, &paint);
}

void PictureBox::pressed(PointerButton button, LPARAM at) {
    if (!on_press) return;
    const double scale = surface_.scale();
    on_press(button, {pixel_at_device(GET_X_LPARAM(at), scale), pixel_at_device(GET_Y_LPARAM(at), scale)});
}

LRESULT CALLBACK PictureBox::window_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    // Until WM_NCCREATE there is no box, so messages fall through to DefWindowProcW.
    if (message == WM_NCCREATE) ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new PictureBox(window)));
    auto* box = reinterpret_cast<PictureBox*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (box == nullptr) return ::DefWindowProcW(window, message, w, l);
    switch (message) {
    case WM_PAINT:
        box->paint();
        return 0;
    case WM_ERASEBKGND:
        // Returning nonzero tells the system the background is done; paint() covers the client
        // area itself.
        return 1;
    case WM_LBUTTONDOWN:
        box->pressed(PointerButton::left, l);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        box->pressed(PointerButton::other, l);
        return 0;
    case WM_GETOBJECT:
        if (const LRESULT object = box->accessibility.answer_request(w, l)) return object;
        return ::DefWindowProcW(window, message, w, l);
    case WM_NCDESTROY:
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete box;
        return ::DefWindowProcW(window, message, w, l);
    default:
        return ::DefWindowProcW(window, message, w, l);
    }
}

}  // namespace tavilune
