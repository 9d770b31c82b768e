#pragma once

#include "core/bar/bar_pointer.h"
#include "core/bar/hint_label_actions.h"
#include "core/bar/pointer_input.h"

#include <optional>

namespace tavilune {

// The parts of the bar window a press can begin on.
enum class BarPart { bar, label, handle };

// Whether a button went down alone or as the window system's second press of a double click.
enum class Clicks { single, double_click };

// The hint label as the window shows it, in pixels of the client area.
struct LabelArea {
    bool shown = false;
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// What the press router asks of the window itself.
class PressEffects {
public:
    virtual ~PressEffects() = default;
    virtual LabelArea label_area() const = 0;
    // From a press's first button down until it ends, the pointer's moves and release come
    // to the window wherever the pointer goes.
    virtual void hold_pointer(BarPart part) = 0;
    virtual void let_pointer_go() = 0;
    // A press on the drag handle: the point pressed stays under the pointer as it moves.
    virtual void grip_bar() = 0;
    virtual void bar_follows_pointer() = 0;
    // The drag handle let go of the bar where it is now.
    virtual void bar_let_go() = 0;
};

// Receives every press, move and release over the bar window, and the loss of a press's
// release, and hands each to the part it belongs to: the buttons' pointer handlers, the hint
// label's or the drag handle. Positions are in pixels of the client area.
class PressRouter {
public:
    PressRouter(BarPointer& pointer, HintLabelActions& label, PressEffects& effects);

    BarPart part_at(float x, float y) const;
    void button_down(MouseButton button, Clicks clicks, float x, float y);
    void move(HeldButtons held, float x, float y);
    // `held`: the buttons still held once `button` is up.
    void button_up(MouseButton button, HeldButtons held, float x, float y);
    // The release will not come: the window system gave the pointer to another window, or
    // a modal window blocks the bar.
    void press_lost();
    void pointer_left();

private:
    struct Press {
        BarPart part;
        MouseButton button;  // the first to go down
    };

    void begin(BarPart part, MouseButton button);
    void end();
    void route_move(BarPart part, HeldButtons held, float x, float y);
    void route_release(const Press& press, MouseButton button, float x, float y);

    BarPointer& pointer_;
    HintLabelActions& label_;
    PressEffects& effects_;
    std::optional<Press> press_;
};

}  // namespace tavilune
