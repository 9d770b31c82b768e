#include "core/bar/press_router.h"

#include "core/model/geometry.h"

namespace tavilune {

// A press lasts from the first button to go down over the bar window until the last one
// comes up, or until it is lost. It belongs to the part it began on ("p" below), wherever
// the pointer goes; the part under the pointer ("q") matters only while none is under way.
//
//   press  event                        what happens                                     next
//   none   button down over q           hold the pointer; handle: grip the bar; bar,     q
//                                       label: their press, unless it is the second
//                                       press of a double click, which is none for them
//   p      button down                  bar, label: their press                          p
//   none   move over q                  q's move; the handle has none                    none
//   p      move, a button held          p's move; handle, the left button alone: the     p
//                                       bar follows the pointer
//   p      move, no button held         the release was lost: as "lost", then the move   none
//   none   release                      nothing: no press began on the bar               none
//   p      release, a button still held p's release                                      p
//   p      release of the last button   let the pointer go, then p's release             none
//   p      lost                         let the pointer go; bar: the pressed button is   none
//                                       raised; label: it backs out; handle begun with
//                                       the left button: the bar is let go where it is
//   none   lost                         nothing                                          none
//   none   leave                        the bar's leave                                  none
//   p      leave                        nothing: the pointer is still the press's        p
//
// p's release: bar: its release; label: its release, at the point relative to the label;
// handle, the left button: the bar is let go.
//
// Re-reading the held buttons on every move, as a move with none held ends the press, keeps
// a release that went to another window (a message box, a window manager hiding the bar)
// from leaving a button pressed and the keys refused.

PressRouter::PressRouter(BarPointer& pointer, HintLabelActions& label, PressEffects& effects)
    : pointer_(pointer), label_(label), effects_(effects) {}

BarPart PressRouter::part_at(float x, float y) const {
    const LabelArea label = effects_.label_area();
    if (label.shown && label.left <= x && x < label.left + label.width && label.top <= y &&
        y < label.top + label.height)
        return BarPart::label;
    return on_drag_handle(x, y) ? BarPart::handle : BarPart::bar;
}

void PressRouter::button_down(MouseButton button, Clicks clicks, float x, float y) {
    const bool begins = !press_;
    if (begins) begin(part_at(x, y), button);
    if (begins && clicks == Clicks::double_click) return;
    switch (press_->part) {
    case BarPart::bar: pointer_.mouse_down(x, y); break;
    case BarPart::label: label_.mouse_down(); break;
    case BarPart::handle: break;
    }
}

void PressRouter::begin(BarPart part, MouseButton button) {
    press_ = Press{part, button};
    effects_.hold_pointer(part);
    if (part == BarPart::handle) effects_.grip_bar();
}

void PressRouter::end() {
    // Forgotten first: letting the pointer go may itself report the press lost.
    press_.reset();
    effects_.let_pointer_go();
}

void PressRouter::move(HeldButtons held, float x, float y) {
    if (press_ && held == no_button_held) press_lost();
    route_move(press_ ? press_->part : part_at(x, y), held, x, y);
}

void PressRouter::route_move(BarPart part, HeldButtons held, float x, float y) {
    switch (part) {
    case BarPart::bar: pointer_.mouse_move(held, x, y); break;
    case BarPart::label: label_.mouse_move(); break;
    case BarPart::handle:
        if (press_ && held == ::tavilune::held(MouseButton::left)) effects_.bar_follows_pointer();
        break;
    }
}

void PressRouter::button_up(MouseButton button, HeldButtons held, float x, float y) {
    if (!press_) return;
    const Press press = *press_;
    if (held == no_button_held) end();
    route_release(press, button, x, y);
}

void PressRouter::route_release(const Press& press, MouseButton button, float x, float y) {
    switch (press.part) {
    case BarPart::bar: pointer_.mouse_up(button, x, y); break;
    case BarPart::label: {
        const LabelArea label = effects_.label_area();
        const auto twips = static_cast<float>(twips_per_pixel);
        label_.mouse_up(button, twips * (x - label.left), twips * (y - label.top), label.width, label.height);
        break;
    }
    case BarPart::handle:
        if (button == MouseButton::left) effects_.bar_let_go();
        break;
    }
}

void PressRouter::press_lost() {
    if (!press_) return;
    const Press press = *press_;
    end();
    switch (press.part) {
    case BarPart::bar: pointer_.press_lost(); break;
    case BarPart::label: label_.back_out(); break;
    case BarPart::handle:
        if (press.button == MouseButton::left) effects_.bar_let_go();
        break;
    }
}

void PressRouter::pointer_left() {
    if (!press_) pointer_.pointer_left();
}

}  // namespace tavilune
