#pragma once

#include <QAbstractNativeEventFilter>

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
    void give_back() const;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    void remember(std::uint32_t window);

    std::uint32_t active_window_atom_ = 0;
    std::optional<std::uint32_t> previous_;
};

}  // namespace tavilune
