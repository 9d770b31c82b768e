#pragma once

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

namespace tavilune {

// Remembers which window of another program had the keyboard focus before one of this
// program's windows took it, so that the focus can go back there. Under a window manager it
// follows the manager's active window as it changes; on a display without one it takes the
// focus as it is just before the bar takes it. Does nothing off X11.
class FocusReturn : public QAbstractNativeEventFilter {
public:
    FocusReturn();
    ~FocusReturn() override;
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

    // Call just before the program takes the focus.
    void before_taking_focus();
    // Gives the focus back: through the window manager when there is one, otherwise straight
    // to the window, or to the window under the pointer as a bare display has it.
    void give_back();

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    // The answers to what the constructor asked, taken when first needed: the constructor
    // waits for nothing on the way to the bar's first paint.
    void take_answers();
    void remember(std::uint32_t window);

    std::optional<xcb_intern_atom_cookie_t> atom_asked_;
    std::optional<xcb_get_input_focus_cookie_t> focus_asked_;
    xcb_atom_t active_window_atom_ = XCB_ATOM_NONE;
    std::optional<std::uint32_t> previous_;
};

}  // namespace tavilune
