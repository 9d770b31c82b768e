#include "ui/win32/bar/bar_window.h"

#include "core/bar/bar_notices.h"
#include "core/bar/button_painting.h"
#include "core/bar/window_position.h"
#include "core/icons/resolve_icon.h"
#include "core/model/application_title.h"
#include "core/model/colour.h"
#include "core/model/device_scale.h"
#include "core/model/geometry.h"
#include "os/win32/windows_instance_guard.h"
#include "os/win32/wide_text.h"
#include "core/bar/drop_slots.h"
#include "ui/win32/bar/carried_button.h"
#include "ui/win32/bar/drag_cursor.h"
#include "ui/win32/bar/virtual_keys.h"
#include "ui/win32/bar/window_frame_painting.h"

#include <shellscalingapi.h>
#include <windowsx.h>

#include <optional>
#include <utility>

namespace tavilune {

namespace {

constexpr unsigned default_dpi = 96;
// The timer that ends a notice on the hint label.
constexpr UINT_PTR notice_timer = 1;
// A screen reader's press of the part in wParam, posted to the bar by its accessible object.
constexpr UINT press_request = WM_APP;
// The focus mark moved to the button in wParam: a reader hears it after the system's own news
// of the bar taking the focus, which the mark's move may come in the middle of.
constexpr UINT focus_news_request = WM_APP + 1;

HeldButtons held_buttons_of(WPARAM held) {
    HeldButtons sum = no_button_held;
    if (held & MK_LBUTTON) sum += ::tavilune::held(MouseButton::left);
    if (held & MK_RBUTTON) sum += ::tavilune::held(MouseButton::right);
    if (held & MK_MBUTTON) sum += ::tavilune::held(MouseButton::middle);
    return sum;
}

POINT point_of(LPARAM l) { return POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}; }

// The DPI of the monitor a window at `position` would show on.
unsigned dpi_at(BarPosition position) {
    const double system_scale = scale_of_dpi(::GetDpiForSystem());
    const std::optional<PixelPoint> corner = window_pixel_position(position, system_scale);
    if (!corner) return ::GetDpiForSystem();
    const HMONITOR monitor = ::MonitorFromPoint(POINT{corner->x, corner->y}, MONITOR_DEFAULTTONEAREST);
    UINT dpi_x = 0, dpi_y = 0;
    if (FAILED(::GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y)) || dpi_x == 0)
        return ::GetDpiForSystem();
    return dpi_x;
}

// As a control shows its focus rectangle once the keyboard is used: the window's UI state
// stops hiding focus cues.
void show_focus_cues(HWND window) { ::SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0); }

bool focus_cues_hidden(HWND window) { return (::SendMessageW(window, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0; }

HINSTANCE own_module() { return ::GetModuleHandleW(nullptr); }

// The program's icon from its resources, at the system's size for `metric`.
HICON program_icon_resource(int width_metric, int height_metric) {
    return static_cast<HICON>(::LoadImageW(own_module(), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                           ::GetSystemMetrics(width_metric), ::GetSystemMetrics(height_metric),
                                           LR_DEFAULTCOLOR));
}

void register_window_class(WNDPROC procedure) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    // The second press of a double click comes as its own message, which begins no press.
    window_class.style = CS_DBLCLKS;
    window_class.hInstance = own_module();
    window_class.lpszClassName = bar_window_class;
    window_class.hIcon = program_icon_resource(SM_CXICON, SM_CYICON);
    window_class.hIconSm = program_icon_resource(SM_CXSMICON, SM_CYSMICON);
    window_class.lpfnWndProc = procedure;
    ::RegisterClassExW(&window_class);
}

}  // namespace

// Turns what the pointer handlers, the keys and the hint label decide into the window's
// drawing, label, pointer and the rest of the program.
class BarWindow::Effects final : public KeyboardEffects, public PressEffects {
public:
    explicit Effects(BarWindow& bar) : bar_(bar) {}

    float set_label_caption(const std::string& caption) override {
        bar_.invalidate(bar_.label_.rect());
        const int width = bar_.label_.set_caption(caption, bar_.surface_.device_size().cx);
        bar_.invalidate(bar_.label_.rect());
        return static_cast<float>(width / bar_.scale_);
    }
    void set_label_top(float top) override { move_label(bar_.label_.rect().left, device(top)); }
    void set_label_left(float left) override { move_label(device(left), bar_.label_.rect().top); }
    void show_label() override {
        bar_.label_.show();
        bar_.invalidate(bar_.label_.rect());
        bar_.tell_hints();
    }
    void hide_label() override {
        bar_.label_.hide();
        bar_.invalidate(bar_.label_.rect());
        bar_.tell_hints();
    }
    void set_pointer(PointerShape shape) override {
        bar_.pointer_shape_ = shape;
        bar_.set_cursor_for(BarPart::bar);
    }

    float client_width() const override { return static_cast<float>(bar_.surface_.width()); }
    float client_height() const override { return static_cast<float>(bar_.surface_.height()); }
    void display_pressed(int column) override { bar_.display_pressed(column); }
    void display_raised(int column) override { bar_.display_raised(column); }
    void show_new_row() override {
        bar_.draw_interior();
        bar_.show_icons();
    }
    void launch(int slot) override {
        if (bar_.seams_.launch_slot) bar_.seams_.launch_slot(slot);
    }
    void open_properties_dialog(int slot) override {
        if (bar_.seams_.show_properties_dialog) bar_.seams_.show_properties_dialog(slot);
    }
    void carry(int slot) override { bar_.carry(slot); }

    void set_label_look(LabelLook look) override {
        bar_.label_.set_look(look);
        bar_.invalidate(bar_.label_.rect());
    }
    void beep() override { ::MessageBeep(MB_OK); }
    void open_bar_settings_dialog() override {
        if (bar_.seams_.show_bar_settings_dialog) bar_.seams_.show_bar_settings_dialog();
    }
    void save_and_end() override { end(LifeEvent::exit_hint_save); }
    bool confirm_exit_without_save() override {
        return ::MessageBoxW(bar_.handle_, wide_text(exit_without_save_question).c_str(), wide_text(application_title).c_str(),
                             MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
    }
    void end_at_once() override { end(LifeEvent::exit_hint_discard); }

    void show_focus_mark(int column) override { bar_.show_focus_mark(column); }
    void hide_focus_mark() override { bar_.hide_focus_mark(); }
    void give_back_focus() override { bar_.give_back_focus(); }
    void step_history(HistoryStep step) override {
        if (bar_.seams_.step_history) bar_.seams_.step_history(step);
    }

    LabelArea label_area() const override {
        const RECT shown = bar_.label_.rect();
        const auto pixels = [this](int device) { return static_cast<float>(device / bar_.scale_); };
        return {bar_.label_.visible(), pixels(shown.left), pixels(shown.top), pixels(shown.right - shown.left),
                pixels(shown.bottom - shown.top)};
    }
    void hold_pointer(BarPart) override { ::SetCapture(bar_.handle_); }
    void let_pointer_go() override {
        if (::GetCapture() == bar_.handle_) ::ReleaseCapture();
    }
    // From the message's own point, in device pixels: the drawing's whole pixels would let
    // the bar jump by a device pixel at a fractional scale.
    void grip_bar() override { bar_.drag_grip_ = message_point_in_client(); }
    // The handle's corner follows the pointer: the point pressed in the handle stays under it.
    void bar_follows_pointer() override {
        const DWORD at = ::GetMessagePos();
        const int frame = frame_device_width(bar_.scale_);
        ::SetWindowPos(bar_.handle_, nullptr, GET_X_LPARAM(at) - bar_.drag_grip_.x - frame,
                       GET_Y_LPARAM(at) - bar_.drag_grip_.y - frame, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void bar_let_go() override {
        if (bar_.seams_.dragged) bar_.seams_.dragged();
    }

private:
    POINT message_point_in_client() const {
        const DWORD at = ::GetMessagePos();
        POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
        ::ScreenToClient(bar_.handle_, &point);
        return point;
    }
    int device(float pixels) const { return device_edge(whole_pixel(pixels), bar_.scale_); }
    void move_label(int left, int top) {
        bar_.invalidate(bar_.label_.rect());
        bar_.label_.move_to(left, top);
        bar_.invalidate(bar_.label_.rect());
    }
    void end(LifeEvent event) {
        if (bar_.seams_.life_event) bar_.seams_.life_event(event);
    }

    BarWindow& bar_;
};

BarWindow::BarWindow(AppState& state, WindowsIconExtractor& icons, std::string own_executable, Stacking stacking)
    : state_(state),
      layout_on_show_(state.layout),
      icons_(icons),
      own_executable_(std::move(own_executable)),
      surface_(colours_, [this](const RECT& changed) { invalidate(changed); }),
      effects_(std::make_unique<Effects>(*this)),
      pointer_(state_, window_, *effects_),
      label_actions_(window_, *effects_),
      router_(pointer_, label_actions_, *effects_),
      keyboard_(state_, window_, *effects_) {
    register_window_class(&BarWindow::window_procedure);
    const DWORD extended = WS_EX_TOOLWINDOW | (stacking == Stacking::keep_above ? WS_EX_TOPMOST : 0);
    handle_ = ::CreateWindowExW(extended, bar_window_class, wide_text(application_title).c_str(), WS_POPUP, 0, 0, 0, 0,
                                nullptr, nullptr, own_module(), this);
    use_scale(scale_of_dpi(::GetDpiForWindow(handle_)));
    take_dropped_files();
}

BarWindow::~BarWindow() {
    if (drop_target_) {
        ::RevokeDragDrop(handle_);
        drop_target_->disconnect();
        drop_target_->Release();
    }
    if (handle_) {
        ::SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        ::DestroyWindow(handle_);
    }
    if (drag_cursor_) ::DestroyCursor(drag_cursor_);
}

HWND BarWindow::handle() const { return handle_; }

// Files dragged over a button mark the buttons they would fill; let go, they fill them.
void BarWindow::take_dropped_files() {
    const auto column_at_screen = [this](POINT screen) -> std::optional<int> {
        ::ScreenToClient(handle_, &screen);
        return drop_column(layout(), static_cast<float>(pixel_at_device(screen.x, scale_)),
                           static_cast<float>(pixel_at_device(screen.y, scale_)));
    };
    drop_target_ = new FileDropTarget(FileDropHandlers{
        [this, column_at_screen](POINT screen, const IDataObject* data, std::size_t count) {
            const std::optional<int> column = takes_requests() ? column_at_screen(screen) : std::nullopt;
            // A carried button is taken anywhere on the bar, so that letting it go there never
            // removes it; files only over a button.
            if (data != nullptr && data == carried_) {
                mark_drop_targets(surface_, layout(), window_, column ? column_bit(*column) : 0);
                return true;
            }
            const ColumnSet targets =
                column && count > 0 ? drop_target_columns(state_.slot_table, window_.row_offset, *column, count) : 0;
            mark_drop_targets(surface_, layout(), window_, targets);
            return targets != 0;
        },
        [this] { mark_drop_targets(surface_, layout(), window_, 0); },
        [this, column_at_screen](POINT screen, const IDataObject* data, const std::vector<std::wstring>& paths) {
            const std::optional<int> column = column_at_screen(screen);
            if (data != nullptr && data == carried_) {
                landing_ = Landing{column ? std::optional<int>(slot_at(window_.row_offset, *column)) : std::nullopt};
                return;
            }
            if (column && !paths.empty() && seams_.dropped) seams_.dropped(*column, paths);
        }});
    // Without OLE on this thread the bar takes no drops, and works otherwise.
    if (FAILED(::RegisterDragDrop(handle_, drop_target_))) {
        drop_target_->Release();
        drop_target_ = nullptr;
    }
}

BarSeams& BarWindow::seams() { return seams_; }

// The drag takes the pointer from the bar: the press is over for it, and the release goes to
// whatever the button is dropped on.
void BarWindow::carry(int slot) {
    router_.press_lost();
    landing_.reset();
    const std::wstring shortcut =
        write_carried_shortcut(state_.slot_table[static_cast<std::size_t>(slot)], slot - window_.row_offset);
    const CarriedButton::Outcome outcome = CarriedButton::carry(carried_, shortcut);
    // The program that took it has its own copy by now.
    if (!shortcut.empty()) ::DeleteFileW(shortcut.c_str());
    mark_drop_targets(surface_, layout(), window_, 0);
    const DropTaker taker = landing_          ? DropTaker::this_bar
                            : outcome.dropped ? DropTaker::another_program
                                              : DropTaker::nobody;
    const ButtonAtEnd button = outcome.escaped ? ButtonAtEnd::held : ButtonAtEnd::released;
    if (seams_.carried) seams_.carried(drag_end(taker, button), slot, landing_ ? landing_->slot : std::nullopt);
}

void BarWindow::use_scale(double scale) {
    if (!(scale > 0)) scale = 1;
    scale_ = scale;
    label_.use_dpi(static_cast<unsigned>(scale * default_dpi + 0.5));
    if (drag_cursor_) ::DestroyCursor(drag_cursor_);
    drag_cursor_ = make_drag_cursor(scale);
    // The frame's width in device pixels depends on the scale.
    ::SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool BarWindow::place_and_paint(BarPosition position) {
    window_.pressed_column = column_none;
    window_.hover_column = column_none;
    const double scale = scale_of_dpi(dpi_at(position));
    const std::optional<PixelPoint> pixels = window_pixel_position(position, scale);
    if (!pixels) return false;
    if (scale != scale_) use_scale(scale);
    ::SetWindowPos(handle_, nullptr, pixels->x, pixels->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    set_background_colour(shown_colour(layout()));

    if (!is_drawable(layout())) return false;
    resize_form();
    if (!surface_.has_image()) return false;
    draw_buttons();
    icons_.set_side(icon_side_for(scale_));
    resolve_all_icons(icons_, state_.slot_table, own_executable_);
    show_icons();
    return true;
}

void BarWindow::show() {
    ::ShowWindow(handle_, SW_SHOW);
    ::UpdateWindow(handle_);
}

// The second start allowed this process to take the foreground before it asked.
void BarWindow::summon(HWND had_keyboard) {
    remember_window_with_keyboard(had_keyboard);
    ::ShowWindow(handle_, SW_SHOW);
    ::SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(handle_);
    ::SetFocus(handle_);
    show_focus_cues(handle_);
    keyboard_.summoned();
}

void BarWindow::remember_window_with_keyboard(HWND window) {
    // The bar's own dialogs, and a window gone since the foreground was read, are no place to
    // give the keyboard back to.
    DWORD process = 0;
    if (window && ::IsWindow(window) && ::GetWindowThreadProcessId(window, &process) &&
        process != ::GetCurrentProcessId())
        had_keyboard_ = window;
}

void BarWindow::give_back_focus() {
    const HWND window = std::exchange(had_keyboard_, nullptr);
    if (window && ::IsWindow(window)) ::SetForegroundWindow(window);
}

BarPosition BarWindow::bar_position() const {
    RECT outer{};
    ::GetWindowRect(handle_, &outer);
    return bar_position_at(static_cast<float>(outer.left), static_cast<float>(outer.top), scale_);
}

const BarLayout& BarWindow::layout() const { return layout_on_show_.shown(); }

void BarWindow::show_layout() { layout_on_show_.show_program_layout(*this); }

void BarWindow::show_trial_layout(const BarLayout& trial) { layout_on_show_.show_trial_layout(*this, trial); }

void BarWindow::draw_buttons() { tavilune::draw_buttons(surface_, layout()); }

void BarWindow::draw_interior() { tavilune::draw_interior(surface_, layout()); }

void BarWindow::show_icons() {
    tavilune::show_icons(surface_, layout(), state_.slot_table, window_.row_offset);
    notify(handle_, accessible_view(), row_news());
}

void BarWindow::resize_form() {
    const PixelSize client = bar_client_size(layout());
    const int frame = 2 * frame_device_width(scale_);
    ::SetWindowPos(handle_, nullptr, 0, 0, device_edge(client.width, scale_) + frame,
                   device_edge(client.height, scale_) + frame, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    surface_.resize(client.width, client.height, scale_);
}

void BarWindow::set_background_colour(ColourValue colour) { surface_.set_background_colour(colour); }

ColourValue BarWindow::background_colour() const { return surface_.background_colour(); }

int BarWindow::row_offset() const { return window_.row_offset; }

// Setting the timer again restarts it: a new notice gets its whole time.
void BarWindow::show_notice(int column, const std::string& caption) {
    pointer_.show_notice(column, caption);
    ::SetTimer(handle_, notice_timer, notice_milliseconds, nullptr);
}

void BarWindow::show_changed_slots(const std::vector<int>& changed) { pointer_.show_changed_slots(changed); }

void BarWindow::display_pressed(int index) { tavilune::display_pressed(surface_, layout(), window_, index); }

void BarWindow::display_raised(int index) { tavilune::display_raised(surface_, layout(), window_, index); }

AccessibleBarView BarWindow::accessible_view() const {
    const auto showing = [](bool shown) { return shown ? Showing::shown : Showing::hidden; };
    const LabelArea label = effects_->label_area();
    return AccessibleBarView{state_, window_, layout(), showing(::IsWindowVisible(handle_) != FALSE), showing(label.shown),
                             PixelRect{whole_pixel(label.left), whole_pixel(label.top), whole_pixel(label.width),
                                       whole_pixel(label.height)}};
}

double BarWindow::scale() const { return scale_; }

void BarWindow::post_press(int part) { ::PostMessageW(handle_, press_request, static_cast<WPARAM>(part), 0); }

bool BarWindow::takes_requests() const {
    // A modal dialog or message box of the bar's disables the bar while it is open.
    return ::IsWindowEnabled(handle_) && window_.pressed_column == column_none;
}

void BarWindow::tell_hints() {
    const AccessibleBarView view = accessible_view();
    notify(handle_, view, hint_news_.since_told(view));
}

const DibSurface& BarWindow::surface() const { return surface_; }

const BarWindowState& BarWindow::window_state() const { return window_; }

const HintLabel& BarWindow::hint_label() const { return label_; }

void BarWindow::invalidate(const RECT& device_pixels) {
    if (handle_ && device_pixels.left < device_pixels.right && device_pixels.top < device_pixels.bottom)
        ::InvalidateRect(handle_, &device_pixels, FALSE);
}

LRESULT CALLBACK BarWindow::window_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* created = static_cast<BarWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        created->handle_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* bar = reinterpret_cast<BarWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!bar) return ::DefWindowProcW(window, message, w, l);
    return bar->handle_message(message, w, l);
}

LRESULT BarWindow::handle_message(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_NCCALCSIZE: {
        // The frame is the non-client area: the client area holds exactly the bar's content.
        RECT& client = w ? reinterpret_cast<NCCALCSIZE_PARAMS*>(l)->rgrc[0] : *reinterpret_cast<RECT*>(l);
        const int frame = frame_device_width(scale_);
        ::InflateRect(&client, -frame, -frame);
        if (client.right < client.left) client.right = client.left;
        if (client.bottom < client.top) client.bottom = client.top;
        return 0;
    }
    case WM_NCHITTEST: {
        POINT point = point_of(l);
        ::ScreenToClient(handle_, &point);
        RECT client{};
        ::GetClientRect(handle_, &client);
        return ::PtInRect(&client, point) ? HTCLIENT : HTBORDER;
    }
    case WM_NCPAINT: paint_frame(); return 0;
    case WM_NCACTIVATE: paint_frame(); return TRUE;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(); return 0;
    case WM_SETCURSOR:
        if (LOWORD(l) != HTCLIENT) break;
        {
            POINT point{};
            ::GetCursorPos(&point);
            ::ScreenToClient(handle_, &point);
            set_cursor_for(router_.part_at(client_pixels(point.x), client_pixels(point.y)));
        }
        return TRUE;
    case WM_MOUSEMOVE: mouse_move(w, point_of(l)); return 0;
    case WM_MOUSELEAVE:
        tracking_leave_ = false;
        // A tooltip or a row number stays on show only while the pointer is over the bar.
        router_.pointer_left();
        return 0;
    case WM_LBUTTONDOWN: button_down(MouseButton::left, point_of(l), Clicks::single); return 0;
    case WM_RBUTTONDOWN: button_down(MouseButton::right, point_of(l), Clicks::single); return 0;
    case WM_MBUTTONDOWN: button_down(MouseButton::middle, point_of(l), Clicks::single); return 0;
    case WM_LBUTTONDBLCLK: button_down(MouseButton::left, point_of(l), Clicks::double_click); return 0;
    case WM_RBUTTONDBLCLK: button_down(MouseButton::right, point_of(l), Clicks::double_click); return 0;
    case WM_MBUTTONDBLCLK: button_down(MouseButton::middle, point_of(l), Clicks::double_click); return 0;
    case WM_LBUTTONUP: button_up(MouseButton::left, w, point_of(l)); return 0;
    case WM_RBUTTONUP: button_up(MouseButton::right, w, point_of(l)); return 0;
    case WM_MBUTTONUP: button_up(MouseButton::middle, w, point_of(l)); return 0;
    case WM_CAPTURECHANGED:
        // Another window took the pointer (a message box, the system): the release will not come.
        if (reinterpret_cast<HWND>(l) != handle_) router_.press_lost();
        return 0;
    case WM_CANCELMODE:
        // Sent as the system takes the pointer for itself (Alt+Tab, a dialog); the default
        // lets the capture go.
        router_.press_lost();
        break;
    case WM_CLOSE:
        // Alt+F4 asks the program to end; the program decides, and the window stays until then.
        if (seams_.life_event) seams_.life_event(LifeEvent::window_closed);
        return 0;
    case WM_QUERYENDSESSION:
        // The session may still go on: the settings are kept, and nothing ends yet.
        if (seams_.life_event) seams_.life_event(LifeEvent::session_checkpoint);
        return TRUE;
    case WM_ENDSESSION:
        if (w && seams_.life_event) seams_.life_event(LifeEvent::session_end);
        return 0;
    case WM_GETOBJECT:
        if (const LRESULT object = accessibility_.answer_request(w, l)) return object;
        break;
    case press_request:
        if (takes_requests())
            act_on_part(window_, *effects_, label_actions_, accessible_view().label, static_cast<int>(w),
                        AccessibleAction::press);
        return 0;
    case focus_news_request:
        if (const std::optional<AccessibleNews> news = focus_news(window_, static_cast<int>(w)))
            notify(handle_, accessible_view(), {*news});
        return 0;
    case WM_DPICHANGED: rescale(HIWORD(w), *reinterpret_cast<const RECT*>(l)); return 0;
    case WM_TIMER:
        if (w != notice_timer) break;
        ::KillTimer(handle_, notice_timer);
        pointer_.notice_ended();
        return 0;
    // The keyboard: the bar's keys, its focus mark, and the window the keyboard goes back to.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!key_down(w, l)) break;
        return 0;
    case WM_CONTEXTMENU:
        // From the keyboard, whose menu is the marked button's properties; a click's right
        // button is the bar's own.
        if (GET_X_LPARAM(l) != -1 || GET_Y_LPARAM(l) != -1) break;
        keyboard_.key_pressed(context_menu_key_press());
        show_focus_cues(handle_);
        return 0;
    case WM_SETFOCUS: keyboard_.focus_in(); return 0;
    case WM_KILLFOCUS: keyboard_.focus_out(); return 0;
    case WM_UPDATEUISTATE: {
        const LRESULT result = ::DefWindowProcW(handle_, message, w, l);
        if (marked_column_ != column_none) invalidate(focus_mark_device_rect(marked_column_));
        return result;
    }
    case WM_MOUSEACTIVATE:
        // Sent before the click activates the bar: the foreground is still the other window's.
        remember_window_with_keyboard(::GetForegroundWindow());
        break;
    default:
        static const UINT raise_request = WindowsInstanceGuard::raise_message();
        if (message == raise_request) {
            summon(reinterpret_cast<HWND>(w));
            return 0;
        }
        break;
    }
    return ::DefWindowProcW(handle_, message, w, l);
}

// The bar moved to a monitor of another DPI: the same bar in its device pixels, icons anew.
void BarWindow::rescale(unsigned dpi, const RECT& suggested) {
    use_scale(scale_of_dpi(dpi));
    ::SetWindowPos(handle_, nullptr, suggested.left, suggested.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const ColourValue colour = surface_.background_colour();
    resize_form();
    set_background_colour(colour);
    draw_buttons();
    icons_.set_side(icon_side_for(scale_));
    resolve_all_icons(icons_, state_.slot_table, own_executable_);
    show_icons();
    label_.hide();
    tell_hints();
    window_.hover_column = column_none;
}

void BarWindow::paint_frame() {
    RECT outer{};
    ::GetWindowRect(handle_, &outer);
    const HDC dc = ::GetWindowDC(handle_);
    paint_window_frame(dc, outer.right - outer.left, outer.bottom - outer.top, scale_);
    ::ReleaseDC(handle_, dc);
}

// The surface, with the label over it, composed off the screen and shown in one copy.
void BarWindow::paint() {
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(handle_, &paint);
    const RECT& area = paint.rcPaint;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width > 0 && height > 0) {
        const HDC composed = ::CreateCompatibleDC(dc);
        const HBITMAP bitmap = ::CreateCompatibleBitmap(dc, width, height);
        const HGDIOBJ previous = ::SelectObject(composed, bitmap);
        ::SetWindowOrgEx(composed, area.left, area.top, nullptr);
        const HBRUSH background = ::CreateSolidBrush(colour_ref_of(surface_.background_colour()));
        ::FillRect(composed, &area, background);
        ::DeleteObject(background);
        if (surface_.has_image())
            ::BitBlt(composed, area.left, area.top, width, height, surface_.device_context(), area.left, area.top,
                     SRCCOPY);
        if (marked_column_ != column_none && !focus_cues_hidden(handle_)) {
            const RECT mark = focus_mark_device_rect(marked_column_);
            ::DrawFocusRect(composed, &mark);
        }
        label_.paint(composed, colours_);
        ::SetWindowOrgEx(composed, 0, 0, nullptr);
        ::BitBlt(dc, area.left, area.top, width, height, composed, 0, 0, SRCCOPY);
        ::SelectObject(composed, previous);
        ::DeleteObject(bitmap);
        ::DeleteDC(composed);
    }
    ::EndPaint(handle_, &paint);
}

bool BarWindow::key_down(WPARAM virtual_key, LPARAM flags) {
    const Modifiers held = held_modifiers();
    if (asks_for_context_menu(virtual_key, held)) return false;
    if (keyboard_.key_pressed(key_press_of(virtual_key, flags, held)) == KeyOutcome::unused) return false;
    show_focus_cues(handle_);
    return true;
}

// The mark is drawn over the surface as each paint composes it, no part of the surface.
void BarWindow::show_focus_mark(int column) {
    hide_focus_mark();
    marked_column_ = column;
    invalidate(focus_mark_device_rect(column));
    ::PostMessageW(handle_, focus_news_request, static_cast<WPARAM>(column), 0);
}

void BarWindow::hide_focus_mark() {
    if (marked_column_ != column_none) invalidate(focus_mark_device_rect(marked_column_));
    marked_column_ = column_none;
}

RECT BarWindow::focus_mark_device_rect(int column) const {
    const PixelRect mark = focus_mark_rect(layout(), column);
    return RECT{device_edge(mark.left, scale_), device_edge(mark.top, scale_), device_edge(mark.left + mark.width, scale_),
                device_edge(mark.top + mark.height, scale_)};
}

void BarWindow::set_cursor_for(BarPart part) {
    if (part == BarPart::handle) {
        ::SetCursor(drag_cursor_);
        return;
    }
    const bool sizing = part == BarPart::bar && pointer_shape_ == PointerShape::north_south;
    ::SetCursor(::LoadCursorW(nullptr, sizing ? IDC_SIZENS : IDC_ARROW));
}

// A device pixel's pixel of the bar's drawing: whole pixels, as the drawing has them.
float BarWindow::client_pixels(int device) const { return static_cast<float>(pixel_at_device(device, scale_)); }

void BarWindow::button_down(MouseButton button, POINT device, Clicks clicks) {
    keyboard_.pointer_pressed();
    router_.button_down(button, clicks, client_pixels(device.x), client_pixels(device.y));
}

void BarWindow::mouse_move(WPARAM held, POINT device) {
    if (!tracking_leave_) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, handle_, 0};
        tracking_leave_ = ::TrackMouseEvent(&track) != FALSE;
    }
    router_.move(held_buttons_of(held), client_pixels(device.x), client_pixels(device.y));
}

void BarWindow::button_up(MouseButton button, WPARAM held, POINT device) {
    router_.button_up(button, held_buttons_of(held), client_pixels(device.x), client_pixels(device.y));
}

}  // namespace tavilune
