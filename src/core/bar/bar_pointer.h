#pragma once

#include "core/bar/bar_actions.h"
#include "core/bar/bar_effects.h"
#include "core/bar/pointer_input.h"
#include "core/model/app_state.h"
#include "core/model/bar_state.h"
#include "core/model/geometry.h"

#include <string>
#include <vector>

namespace tavilune {

// The bar's three pointer handlers over its client area. Positions are in pixels of the
// client area; during a press that began on the bar they may lie outside it.
class BarPointer {
public:
    BarPointer(AppState& app, BarWindowState& window, PointerEffects& effects);

    void mouse_down(float x, float y);
    void mouse_move(HeldButtons buttons, float x, float y);
    void mouse_up(MouseButton button, float x, float y);
    // The release of the press under way will not come.
    void press_lost();
    // The pointer has left the bar window.
    void pointer_left();

    // Tells on the hint label, over `column`, what a change just did. The notice stays while
    // the pointer moves over that button, in the margins and gaps or off the bar, until
    // notice_ended(), another button's tooltip, a hint or a row number takes the label.
    void show_notice(int column, const std::string& caption);
    void notice_ended();
    // After an undo or a redo: a notice ends, and when the visible row shows none of the
    // changed slots, the row of the first of them is shown, with its number, as a row switch
    // shows it.
    void show_changed_slots(const std::vector<int>& changed);

private:
    bool over_button_for_move(float x, float y) const;
    void move_over_button(int column);
    void move_elsewhere(HeldButtons buttons, float x, float y);
    bool carries_off(HeldButtons buttons, float x, float y) const;
    void carry_pressed_button();
    void show_hint(Hint hint);
    void release_over_button(MouseButton button, int column);
    void release_elsewhere(MouseButton button);

    AppState& app_;
    BarWindowState& window_;
    PointerEffects& effects_;
};

}  // namespace tavilune
