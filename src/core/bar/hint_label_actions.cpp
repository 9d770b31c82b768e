#include "core/bar/hint_label_actions.h"

#include "core/model/geometry.h"

namespace tavilune {

//   hint shown     press                 release on the label
//   tooltip        pressed look, beep    nothing
//   row number     nothing               nothing
//   exit           pressed look, beep    left: save and end; right: ask, end without
//                                        saving on OK; middle: nothing
//   customize      pressed look, beep    bar-settings dialog, any button
//   notice         nothing               nothing
//
// Every release hides the label in its normal look first; a release off the label, or
// one that will not come, backs out of the press. A move over a tooltip hides it so it never covers a button.

HintLabelActions::HintLabelActions(const BarWindowState& window, HintLabelEffects& effects)
    : window_(window), effects_(effects) {}

void HintLabelActions::mouse_down() {
    if (window_.hint_mode == HintMode::hint_row_number || window_.hint_mode == HintMode::hint_notice) return;
    effects_.set_label_look(LabelLook::pressed);
    effects_.beep();
}

void HintLabelActions::mouse_move() {
    effects_.set_pointer(PointerShape::arrow);
    if (window_.hint_mode == HintMode::hint_tooltip) effects_.hide_label();
}

void HintLabelActions::mouse_up(MouseButton button, float x_twips, float y_twips, float label_width,
                                float label_height) {
    back_out();
    if (!label_hit(x_twips, y_twips, label_width, label_height)) return;
    act(button);
}

void HintLabelActions::back_out() {
    effects_.hide_label();
    effects_.set_label_look(LabelLook::normal);
}

void HintLabelActions::activate() {
    effects_.hide_label();
    act(MouseButton::left);
}

void HintLabelActions::act(MouseButton button) {
    switch (window_.hint_mode) {
    case HintMode::hint_customize: effects_.open_bar_settings_dialog(); break;
    case HintMode::hint_exit: exit_click(button); break;
    case HintMode::hint_tooltip:
    case HintMode::hint_row_number:
    case HintMode::hint_notice: break;
    }
}

void HintLabelActions::exit_click(MouseButton button) {
    switch (button) {
    case MouseButton::left: effects_.save_and_end(); break;
    case MouseButton::right:
        if (effects_.confirm_exit_without_save()) effects_.end_at_once();
        break;
    case MouseButton::middle: break;
    }
}

}  // namespace tavilune
