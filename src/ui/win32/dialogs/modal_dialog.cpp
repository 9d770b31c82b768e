/*
 * Runs a dialog template modally and passes its messages to a derived object. run() hands the
 * object to DialogBoxParamW, and on WM_INITDIALOG the static procedure stores it in DWLP_USER,
 * takes the window's DPI scale, lets initialise() set up the controls, and then sizes and places
 * the window. After that, commands go to command() and every other message goes to message(). The
 * helpers turn twip rectangles into device pixels at that scale and keep up to four fonts, which
 * the destructor deletes.
 */
#include "ui/win32/dialogs/modal_dialog.h"

#include "core/model/device_scale.h"
#include "os/win32/wide_text.h"
#include "os/win32/windows_screens.h"

#include <algorithm>
#include <cmath>

namespace tavilune {

HINSTANCE program_module() { return ::GetModuleHandleW(nullptr); }

ModalDialog::~ModalDialog() {
    for (int i = 0; i < font_count_; ++i) ::DeleteObject(fonts_[i].handle);
}

INT_PTR ModalDialog::run(HWND owner, int template_id, TwipSize client, Beside beside) {
    client_ = client;
    anchor_ = owner;
    beside_ = beside;
    const INT_PTR result = ::DialogBoxParamW(program_module(), MAKEINTRESOURCEW(template_id), owner,
                                             dialog_procedure, reinterpret_cast<LPARAM>(this));
    handle_ = nullptr;
    // Anything but IDOK becomes IDCANCEL, including -1 when the template cannot be loaded or the
    // window cannot be made.
    return result == IDOK ? IDOK : IDCANCEL;
}

INT_PTR CALLBACK ModalDialog::dialog_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_INITDIALOG) {
        // The object arrives as the lParam that run() gave DialogBoxParamW. It goes into DWLP_USER
        // first so that messages sent while initialise() runs also reach it.
        auto* dialog = reinterpret_cast<ModalDialog*>(l);
        ::SetWindowLongPtrW(window, DWLP_USER, l);
        dialog->handle_ = window;
        // The scale is taken before initialise() because its place() and set_font() calls convert
        // with it.
        dialog->scale_ = scale_of_dpi(::GetDpiForWindow(window));
        dialog->initialise();
        // The window gets its size only now, which is why fit_caption() works from client_ rather
        // than from the client rectangle.
        dialog->size_and_place(dialog->client_, dialog->anchor_, dialog->beside_);
        // Unless the dialog chose one, the dialog manager gives the focus to the first
        // control in the Tab order.
        return dialog->focus_given_ ? FALSE : TRUE;
    }
    // Messages that arrive before WM_INITDIALOG find DWLP_USER still zero and get the dialog
    // manager's default handling.
    auto* dialog = reinterpret_cast<ModalDialog*>(::GetWindowLongPtrW(window, DWLP_USER));
    if (dialog == nullptr) return FALSE;
    switch (message) {
    case WM_COMMAND:
        // The id is in the low word and the notification in the high word. Enter and Escape arrive
        // with a high word of 0, which is BN_CLICKED, so they pass as clicks.
        dialog->command(LOWORD(w), HIWORD(w));
        return TRUE;
    case WM_CLOSE:
        // Only OK and Cancel leave a dialog: Alt+F4 is Cancel, as Escape is.
        dialog->command(IDCANCEL, BN_CLICKED);
        return TRUE;
    default:
        return dialog->message(message, w, l);
    }
}

INT_PTR ModalDialog::message(UINT, WPARAM, LPARAM) { return FALSE; }

void ModalDialog::set_title(const char* caption) const { ::SetWindowTextW(handle_, wide_text(caption).c_str()); }

void ModalDialog::set_caption(int control_id, const char* caption) const {
    ::SetDlgItemTextW(handle_, control_id, wide_text(caption).c_str());
}

// Each edge is converted on its own and the size is taken as their difference. That way, two
// controls whose twip edges meet also meet in device pixels.
void ModalDialog::place(int control_id, TwipRect place) const {
    const PixelRect pixels = pixel_rect_of(place);
    const int left = device_edge(pixels.left, scale_);
    const int top = device_edge(pixels.top, scale_);
    ::SetWindowPos(control(control_id), nullptr, left, top, device_edge(pixels.left + pixels.width, scale_) - left,
                   device_edge(pixels.top + pixels.height, scale_) - top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ModalDialog::fit_caption(int label_id) const {
    const HWND label = control(label_id);
    wchar_t caption[256]{};
    const int length = ::GetWindowTextW(label, caption, static_cast<int>(std::size(caption)));
    HDC dc = ::GetDC(label);
    const HGDIOBJ original = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0)));
    // As the label draws it: an access key's "&" takes no room.
    RECT text{};
    ::DrawTextW(dc, caption, length, &text, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(dc, original);
    ::ReleaseDC(label, dc);

    // DT_CALCRECT left the text rectangle at 0,0, so text.right is the caption's width. The box
    // becomes the label's rectangle in dialog client coordinates, as SetWindowPos wants for a
    // child.
    RECT box{};
    ::GetWindowRect(label, &box);
    ::MapWindowPoints(nullptr, handle_, reinterpret_cast<POINT*>(&box), 2);
    if (text.right <= box.right - box.left) return;
    // The client area may not have its size yet.
    const int client_width = device_edge(pixel_rect_of({0, 0, client_.width, client_.height}).width, scale_);
    // Take a label from 100 to 160 with an 80-pixel caption. It becomes 80 to 160 when
    // right-aligned (at least 0); otherwise it becomes 100 to 180 (at most the client width).
    if ((::GetWindowLongPtrW(label, GWL_STYLE) & SS_TYPEMASK) == SS_RIGHT) {
        box.left = std::max(0L, box.right - text.right);
    } else {
        box.right = std::min<LONG>(client_width, box.left + text.right);
    }
    ::SetWindowPos(label, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void ModalDialog::set_font(int control_id, double point_size, int weight) {
    // A negative height asks for the character height rather than the cell height. At 8 points and
    // scale 1.5, 8 × 96 × 1.5 / 72 = 16, so the height is -16.
    const int height = -static_cast<int>(std::lround(point_size * 96 * scale_ / 72));
    HFONT font = nullptr;
    for (int i = 0; i < font_count_ && font == nullptr; ++i)
        if (fonts_[i].height == height && fonts_[i].weight == weight) font = fonts_[i].handle;
    if (font == nullptr) {
        // If all four slots hold other sizes, or if CreateFontW fails, the control keeps the font
        // it has.
        if (font_count_ == static_cast<int>(std::size(fonts_))) return;
        font = ::CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
        if (font == nullptr) return;
        fonts_[font_count_++] = {font, height, weight};
    }
    ::SendMessageW(control(control_id), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void ModalDialog::give_focus(int control_id) {
    ::SetFocus(control(control_id));
    ::SendMessageW(control(control_id), EM_SETSEL, 0, -1);
    // This makes WM_INITDIALOG return FALSE, so the dialog manager leaves the focus where it was
    // put.
    focus_given_ = true;
}

void ModalDialog::end(INT_PTR result) { ::EndDialog(handle_, result); }

// The client area as on Linux, the frame the system's; then beside the anchor, wholly on
// the anchor's monitor.
void ModalDialog::size_and_place(TwipSize client, HWND anchor, Beside beside) {
    const PixelRect pixels = pixel_rect_of({0, 0, client.width, client.height});
    // This is the client size in device pixels, which AdjustWindowRectExForDpi then grows by the
    // frame of the window's style at its DPI.
    RECT outer{0, 0, device_edge(pixels.width, scale_), device_edge(pixels.height, scale_)};
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(handle_, GWL_STYLE));
    const DWORD extended = static_cast<DWORD>(::GetWindowLongPtrW(handle_, GWL_EXSTYLE));
    ::AdjustWindowRectExForDpi(&outer, style, FALSE, extended, ::GetDpiForWindow(handle_));
    const PixelSize size{outer.right - outer.left, outer.bottom - outer.top};

    RECT anchor_rect{};
    // With no owner, or one whose rectangle cannot be read, the dialog's own rectangle serves as
    // the anchor.
    if (anchor == nullptr || !::GetWindowRect(anchor, &anchor_rect)) ::GetWindowRect(handle_, &anchor_rect);
    const PixelRect anchor_area{anchor_rect.left, anchor_rect.top, anchor_rect.right - anchor_rect.left,
                                anchor_rect.bottom - anchor_rect.top};
    const PixelRect area = screen_area_for(anchor_area, WindowsScreens().available_areas());
    const PixelPoint at = dialog_position(anchor_area, size, area, beside);
    ::SetWindowPos(handle_, nullptr, at.x, at.y, size.width, size.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tavilune
