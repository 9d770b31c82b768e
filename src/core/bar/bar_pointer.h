#pragma once

#include "core/bar/bar_actions.h"
#include "core/bar/bar_effects.h"
#include "core/bar/pointer_input.h"
#include "core/model/app_state.h"
#include "core/model/bar_state.h"
#include "core/model/geometry.h"

namespace tavilune {

// The bar's three pointer handlers over its client area. Positions are in pixels of the
// client area; during a press that began on the bar they may lie outside it.
class BarPointer {
public:
    BarPointer(AppState& app, BarWindowState& window, PointerEffects& effects);

    void mouse_down(float x, float y);
    void mouse_move(HeldButtons buttons, float x, float y);
    void mouse_up(MouseButton button, float x, float y);
    // The pointer has left the bar window.
    void pointer_left();

private:
    bool over_button_for_move(float x, float y) const;
    void move_over_button(int column);
    void move_elsewhere(HeldButtons buttons, float x, float y);
    void show_hint(Hint hint);
    void release_over_button(MouseButton button, int column);
    void release_elsewhere(MouseButton button);

    AppState& app_;
    BarWindowState& window_;
    PointerEffects& effects_;
};

}  // namespace tavilune
