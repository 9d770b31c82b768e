#pragma once

#include "core/dialogs/dialog_position.h"
#include "core/model/geometry.h"
#include "os/win32/windows_api.h"

namespace tavilune {

// A modal dialog made from a template in the program's resources. The template holds its
// controls, their styles and Tab order; their captions and places come from the tables both
// front ends share, the places in device pixels at the DPI of the dialog's monitor, with the
// client area `client` (twips) as on Linux. The dialog opens beside `anchor` on its
// monitor, disables its owner while it runs and is destroyed when it ends.
class ModalDialog {
public:
    ModalDialog() = default;
    virtual ~ModalDialog();
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // IDOK or IDCANCEL, as the dialog ended; IDCANCEL when it could not be shown.
    INT_PTR run(HWND owner, int template_id, TwipSize client, Beside beside);

protected:
    HWND handle() const { return handle_; }
    HWND control(int id) const { return ::GetDlgItem(handle_, id); }
    double scale() const { return scale_; }

    // The controls exist and are in their places; the dialog is not yet on show.
    virtual void initialise() = 0;
    // A command of a control. IDOK comes from the OK button and from Enter anywhere but on
    // another push button; IDCANCEL from the Cancel button, Escape and Alt+F4.
    virtual void command(int id, int notification) = 0;
    // Any other message; TRUE when handled.
    virtual INT_PTR message(UINT message, WPARAM w, LPARAM l);

    // The dialog's own caption, in its title bar if it has one.
    void set_title(const char* caption) const;
    void set_caption(int control_id, const char* caption) const;
    void place(int control_id, TwipRect place) const;
    // A label whose caption is wider than its place, in the font the label has now, grows
    // to show it whole: a right-aligned one to the left, so that it still ends at its place,
    // any other to the right, inside the client area either way.
    void fit_caption(int label_id) const;
    // A font of the dialog's DPI for a control, in "MS Sans Serif" as the template's
    // captions are; the dialog releases it when it ends.
    void set_font(int control_id, double point_size, int weight);
    // The control that has the focus when the dialog shows, its text selected, instead of
    // the first in the Tab order; for initialise().
    void give_focus(int control_id);
    void end(INT_PTR result);

private:
    static INT_PTR CALLBACK dialog_procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    void size_and_place(TwipSize client, HWND anchor, Beside beside);

    HWND handle_ = nullptr;
    double scale_ = 1;
    TwipSize client_{};
    HWND anchor_ = nullptr;
    Beside beside_ = Beside::above_or_below;
    // One font for each size and weight asked for, shared by the controls that ask for it.
    struct Font {
        HFONT handle;
        int height;
        int weight;
    };
    Font fonts_[4]{};
    int font_count_ = 0;
    bool focus_given_ = false;
};

// The program's own module: where the templates are.
HINSTANCE program_module();

}  // namespace tavilune
