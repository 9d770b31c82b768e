#pragma once

#include "core/bar/accessible_model.h"
#include "core/bar/bar_keyboard.h"
#include "core/bar/bar_pointer.h"
#include "core/bar/edited_bar.h"
#include "core/bar/hint_label_actions.h"
#include "core/bar/layout_on_show.h"
#include "core/bar/press_router.h"
#include "core/bar/slot_moves.h"
#include "core/model/app_state.h"
#include "core/model/bar_state.h"
#include "core/model/layout.h"
#include "core/session/command_line.h"
#include "core/session/life_events.h"
#include "os/win32/windows_api.h"
#include "os/win32/windows_icon_extractor.h"
#include "os/win32/windows_system_colours.h"
#include "ui/win32/bar/bar_accessible.h"
#include "ui/win32/bar/dib_surface.h"
#include "ui/win32/bar/file_drop_target.h"
#include "ui/win32/bar/hint_label.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavilune {

// What the bar asks of the rest of the program. The bar ends nothing itself: it hands every
// request to end, or to keep the settings, to life_event, which the program decides on.
// Each does nothing until the owner wires it.
struct BarSeams {
    std::function<void(int slot)> launch_slot;             // left release over the pressed button
    std::function<void(LifeEvent)> life_event;             // the exit hint, Alt+F4, the session's end and checkpoint
    std::function<void()> dragged;                         // the drag handle let go of the bar
    std::function<void(int slot)> show_properties_dialog;  // modal; for the button of `slot`
    std::function<void()> show_bar_settings_dialog;        // modal; the customize hint
    std::function<void(HistoryStep step)> step_history;    // Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y
    // Files dropped on button `column` of the row on show, in the drag's order.
    std::function<void(int column, const std::vector<std::wstring>& paths)> dropped;
    // The button of slot `from`, carried off, ended as `end`, on the button of slot `to` if any.
    std::function<void(DragEnd end, int from, std::optional<int> to)> carried;
};

// The bar: one popup tool window without a title bar or taskbar entry, framed by the core's
// three rings in its non-client area; its client area shows the persistent surface with the
// row of ten buttons, the hint label over it, and the drag handle in its top-left corner. It
// is laid out in pixels of 96 dpi and drawn at the device pixels of its monitor's DPI.
class BarWindow final : public EditedBar {
public:
    BarWindow(AppState& state, WindowsIconExtractor& icons, std::string own_executable, Stacking stacking);
    ~BarWindow() override;
    BarWindow(const BarWindow&) = delete;
    BarWindow& operator=(const BarWindow&) = delete;

    HWND handle() const;
    BarSeams& seams();

    // Places the window at `position` (twips, on the monitor there), sets its colour and size
    // from the layout, draws the buttons, resolves every configured slot's icon at the
    // monitor's size and shows the row's icons; false at the first value the window cannot
    // take. The window stays hidden until show().
    bool place_and_paint(BarPosition position);
    void show();
    // A second start asked for the bar: it comes to the front with the keyboard and its focus
    // mark; Escape gives the keyboard back to `had_keyboard`, the window that had it then.
    void summon(HWND had_keyboard);

    // EditedBar (the dialogs and the edits call these), plus the pressed and raised frames.
    void draw_buttons() override;
    void draw_interior() override;
    void show_icons() override;
    void resize_form() override;
    void set_background_colour(ColourValue colour) override;
    ColourValue background_colour() const override;
    void show_layout() override;
    void show_trial_layout(const BarLayout& layout) override;
    int row_offset() const override;
    BarPosition bar_position() const override;
    void show_notice(int column, const std::string& caption) override;
    void show_changed_slots(const std::vector<int>& changed) override;
    void display_pressed(int index);
    void display_raised(int index);

    // What the bar's accessible object reads and does: the bar as the accessible model
    // reads it, the device pixels to each of its pixels, and a press of `part` that the bar
    // does once the reader's call has returned, if it then takes requests.
    AccessibleBarView accessible_view() const;
    double scale() const;
    void post_press(int part);

    const DibSurface& surface() const;  // tests
    const BarWindowState& window_state() const;
    const HintLabel& hint_label() const;  // tests

private:
    class Effects;

    static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle_message(UINT message, WPARAM w, LPARAM l);

    // The layout the bar shows: the program's own, or one on trial.
    const BarLayout& layout() const;
    void use_scale(double scale);
    void rescale(unsigned dpi, const RECT& suggested);
    void paint();
    void paint_frame();
    void invalidate(const RECT& device_pixels);
    void set_cursor_for(BarPart part);
    // No dialog or message box of the bar's is open, and no button is held.
    bool takes_requests() const;
    void tell_hints();
    bool key_down(WPARAM virtual_key, LPARAM flags);  // false: the bar has no use for the key
    void show_focus_mark(int column);
    void hide_focus_mark();
    RECT focus_mark_device_rect(int column) const;
    void remember_window_with_keyboard(HWND window);
    void take_dropped_files();
    void carry(int slot);
    void give_back_focus();

    float client_pixels(int device) const;
    void button_down(MouseButton button, POINT device, Clicks clicks);
    void mouse_move(WPARAM held, POINT device);
    void button_up(MouseButton button, WPARAM held, POINT device);

    AppState& state_;
    LayoutOnShow layout_on_show_;
    WindowsIconExtractor& icons_;
    std::string own_executable_;
    WindowsSystemColours colours_;
    BarWindowState window_;
    BarSeams seams_;
    HWND handle_ = nullptr;
    double scale_ = 1;
    DibSurface surface_;
    FileDropTarget* drop_target_ = nullptr;  // registered for the window's life
    // The data of a button carried off, while it is; where it landed on the bar, if it did.
    const IDataObject* carried_ = nullptr;
    struct Landing {
        std::optional<int> slot;  // none beside the buttons
    };
    std::optional<Landing> landing_;
    HintLabel label_;
    std::unique_ptr<Effects> effects_;
    BarPointer pointer_;
    HintLabelActions label_actions_;
    PressRouter router_;
    BarKeyboard keyboard_;
    int marked_column_ = column_none;  // where the focus mark is drawn
    HWND had_keyboard_ = nullptr;      // before the bar took it
    PointerShape pointer_shape_ = PointerShape::north_south;
    HCURSOR drag_cursor_ = nullptr;
    POINT drag_grip_{0, 0};  // where in the client area the press that drags the bar began
    bool tracking_leave_ = false;
    HintNews hint_news_;
    ClientAccessibility accessibility_{[this] { return make_bar_accessible(*this); }};
};

}  // namespace tavilune
