/*
 * Runs the bar-settings dialog, in which four scroll bars and a colour chooser edit the bar's
 * layout and colour, each change tried on the bar at once through BarSettingsTrial. The scroll
 * bars' positions are where the chosen values live: values() reads them back, and every scroll or
 * colour change goes through try_choice, which updates the value labels and the trial.
 * chosen_colour_ and the background_ brush change together in show_colour, and that brush paints
 * both the dialog and its static labels. OK and Cancel end the trial with ok or cancel before
 * closing the dialog.
 */
#include "ui/win32/dialogs/bar_settings_dialog.h"

#include "core/bar/bar_painting.h"
#include "core/dialogs/bar_settings_form.h"
#include "core/dialogs/bar_settings_trial.h"
#include "core/model/app_state.h"
#include "core/model/text_contrast.h"
#include "os/win32/windows_colour_chooser.h"
#include "os/win32/windows_system_colours.h"
#include "ui/win32/dialogs/bar_settings_dialog_ids.h"
#include "ui/win32/dialogs/modal_dialog.h"

#include <array>

namespace tavilune {

namespace {

// The label, the scroll bar and the value label of each entry of layout_controls.
constexpr std::array<int, layout_controls.size()> label_ids{BAR_SETTINGS_SIZE_LABEL, BAR_SETTINGS_SPACING_LABEL,
                                                           BAR_SETTINGS_VERTICAL_BORDER_LABEL,
                                                           BAR_SETTINGS_HORIZONTAL_BORDER_LABEL};
constexpr std::array<int, layout_controls.size()> scroll_bar_ids{BAR_SETTINGS_SIZE_SCROLL, BAR_SETTINGS_SPACING_SCROLL,
                                                                BAR_SETTINGS_VERTICAL_BORDER_SCROLL,
                                                                BAR_SETTINGS_HORIZONTAL_BORDER_SCROLL};
constexpr std::array<int, layout_controls.size()> value_label_ids{BAR_SETTINGS_SIZE_VALUE, BAR_SETTINGS_SPACING_VALUE,
                                                                 BAR_SETTINGS_VERTICAL_BORDER_VALUE,
                                                                 BAR_SETTINGS_HORIZONTAL_BORDER_VALUE};

constexpr double button_point_size = 8.25;

// What WM_HSCROLL asks of a scroll bar; where the thumb is while it is dragged (the ranges
// fit its 16 bits).
struct ScrollRequest {
    // The SB_ request code, from the low word of wParam.
    int kind;
    // The thumb's position, from the high word; it matters only for SB_THUMBTRACK and
    // SB_THUMBPOSITION.
    int thumb;
};

class BarSettingsDialog final : public ModalDialog {
public:
    BarSettingsDialog(AppState& state, BarPainting& bar) : state_(state), bar_(bar), trial_(state.layout, bar) {}
    ~BarSettingsDialog() override {
        // The dialog owns the background brush and deletes it as the dialog goes.
        if (background_ != nullptr) ::DeleteObject(background_);
    }

private:
    void initialise() override {
        // Without WS_CAPTION the window text shows nowhere; a screen reader reads it.
        set_title(bar_settings_reader_name);
        set_caption(BAR_SETTINGS_COLOUR_BUTTON, colour_button_caption);
        set_caption(IDOK, bar_settings_ok_caption);
        set_caption(IDCANCEL, bar_settings_cancel_caption);
        place(BAR_SETTINGS_COLOUR_BUTTON, colour_button_place);
        place(IDOK, bar_settings_ok_place);
        place(IDCANCEL, bar_settings_cancel_place);
        set_font(IDOK, button_point_size, FW_BOLD);
        set_font(IDCANCEL, button_point_size, FW_BOLD);
        // Index i of the values belongs to layout_controls[i], as do index i of the three id
        // arrays.
        const LayoutValues values = shown_values(state_.layout);
        for (std::size_t i = 0; i < layout_controls.size(); ++i) {
            set_caption(label_ids[i], layout_controls[i].caption);
            place(label_ids[i], layout_controls[i].label);
            place(scroll_bar_ids[i], layout_controls[i].scroll_bar);
            place(value_label_ids[i], layout_controls[i].value_label);
            // Range and position are set without redrawing, since the dialog is not on show yet.
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_POS;
            info.nMin = layout_controls[i].range.minimum;
            info.nMax = layout_controls[i].range.maximum;
            info.nPos = values[i];
            ::SetScrollInfo(control(scroll_bar_ids[i]), SB_CTL, &info, FALSE);
        }
        // The dialog is not on show yet: it first shows in the bar's colour of the moment,
        // and only "Color" changes it after that.
        chosen_colour_ = bar_.background_colour();
        // Makes the first background brush and sets chosen_colour_ with it.
        show_colour(chosen_colour_);
        // The labels show the stored values without going through try_choice, so the bar is left
        // alone until the user changes something.
        show_values(values);
    }

    void command(int id, int notification) override {
        if (notification != BN_CLICKED) return;
        switch (id) {
        case BAR_SETTINGS_COLOUR_BUTTON:
            choose_colour();
            break;
        case IDOK:
            // The values stored are read off the scroll bars at the moment OK is pressed.
            trial_.ok(values(), chosen_colour_);
            end(IDOK);
            break;
        case IDCANCEL:
            trial_.cancel();
            end(IDCANCEL);
            break;
        default:
            break;
        }
    }

    INT_PTR message(UINT message, WPARAM w, LPARAM l) override {
        switch (message) {
        case WM_HSCROLL:
            for (std::size_t i = 0; i < layout_controls.size(); ++i)
                if (reinterpret_cast<HWND>(l) == control(scroll_bar_ids[i])) scrolled(i, {LOWORD(w), HIWORD(w)});
            return TRUE;
        case WM_CTLCOLORDLG:
            // Returning the brush from WM_CTLCOLORDLG paints the dialog's background in the chosen
            // colour.
            return reinterpret_cast<INT_PTR>(background_);
        case WM_CTLCOLORSTATIC: {
            const HDC dc = reinterpret_cast<HDC>(w);
            ::SetBkColor(dc, colour_ref_of(chosen_colour_));
            ::SetTextColor(dc, colour_ref_of(readable_text_colour(desktop_rgb(chosen_colour_))));
            return reinterpret_cast<INT_PTR>(background_);
        }
        default:
            return FALSE;
        }
    }

    // An arrow, the track, the thumb, or the keyboard on scroll bar `index`.
    void scrolled(std::size_t index, ScrollRequest request) {
        const LayoutControl& layout_control = layout_controls[index];
        const HWND scroll_bar = control(scroll_bar_ids[index]);
        // Arrows and the track move from the current position by the control's arrow_step or
        // track_step.
        int value = ::GetScrollPos(scroll_bar, SB_CTL);
        switch (request.kind) {
        case SB_LINELEFT:
            value -= layout_control.arrow_step;
            break;
        case SB_LINERIGHT:
            value += layout_control.arrow_step;
            break;
        case SB_PAGELEFT:
            value -= layout_control.track_step;
            break;
        case SB_PAGERIGHT:
            value += layout_control.track_step;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // The thumb's position is taken as it stands: a thumb dragged to 37 asks for 37.
            value = request.thumb;
            break;
        case SB_LEFT:
            value = layout_control.range.minimum;
            break;
        case SB_RIGHT:
            value = layout_control.range.maximum;
            break;
        // Other requests, such as the end of a scroll, change nothing and try nothing again.
        default:
            return;
        }
        ::SetScrollPos(scroll_bar, SB_CTL, settled_value(index, value), TRUE);
        try_choice();
    }

    // The values beside the scroll bars, and the bar with them and the chosen colour.
    void try_choice() {
        const LayoutValues chosen = values();
        show_values(chosen);
        trial_.try_choice(chosen, chosen_colour_);
    }

    void show_values(const LayoutValues& shown) const {
        for (std::size_t i = 0; i < layout_controls.size(); ++i) set_caption(value_label_ids[i], value_text(shown[i]).c_str());
    }

    LayoutValues values() const {
        LayoutValues values{};
        for (std::size_t i = 0; i < layout_controls.size(); ++i)
            values[i] = static_cast<std::int16_t>(::GetScrollPos(control(scroll_bar_ids[i]), SB_CTL));
        return values;
    }

    void choose_colour() {
        // The chooser starts from the colour as the desktop shows it now, since a colour value can
        // name a system colour.
        const Rgb start = desktop_rgb(chosen_colour_);
        WindowsColourChooser chooser(handle());
        const std::optional<Rgb> answer = chooser.choose_colour(start);
        const ColourValue chosen = colour_after_chooser(chosen_colour_, start, answer);
        // When the chooser leaves the colour as it was, nothing is redrawn or tried.
        if (chosen == chosen_colour_) return;
        show_colour(chosen);
        ::RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        try_choice();
    }

    // The dialog's background and its labels take `colour`; a brush that cannot be made
    // leaves them as they were.
    void show_colour(ColourValue colour) {
        const HBRUSH brush = ::CreateSolidBrush(colour_ref_of(colour));
        // Without a new brush, chosen_colour_ keeps its old value too, so the colour tried and the
        // colour shown stay the same.
        if (brush == nullptr) return;
        if (background_ != nullptr) ::DeleteObject(background_);
        background_ = brush;
        chosen_colour_ = colour;
    }

    // The system colours are read afresh on each call.
    static Rgb desktop_rgb(ColourValue colour) { return colour_on_desktop(colour, WindowsSystemColours{}); }

    AppState& state_;
    BarPainting& bar_;
    BarSettingsTrial trial_;
    ColourValue chosen_colour_ = button_face;
    HBRUSH background_ = nullptr;
};

}  // namespace

void show_bar_settings_dialog(AppState& state, BarPainting& bar, HWND bar_window) {
    BarSettingsDialog dialog(state, bar);
    // The trial's ok or cancel has already run in command by the time run returns, so its result
    // is not needed.
    dialog.run(bar_window, BAR_SETTINGS_DIALOG, bar_settings_client, Beside::above_or_below);
}

}  // namespace tavilune
