#pragma once

#include "core/bar/bar_effects.h"
#include "core/bar/pointer_input.h"
#include "core/model/bar_state.h"

namespace tavilune {

// What the exit hint asks before a right click ends the program without saving.
inline constexpr const char* exit_without_save_question = "OK to Exit without Save?";

// The hint label's own pointer handlers: it behaves like a small button that acts on
// what it shows. Positions are in twips relative to the label, its size in pixels.
class HintLabelActions {
public:
    HintLabelActions(const BarWindowState& window, HintLabelEffects& effects);

    void mouse_down();
    void mouse_move();
    void mouse_up(MouseButton button, float x_twips, float y_twips, float label_width, float label_height);
    // The press ends without acting: its release was off the label, or will not come.
    void back_out();
    // What a left click on the label does, without the pressed look and the beep: for
    // assistive technology, which presses the hint it is shown.
    void activate();

private:
    void act(MouseButton button);
    void exit_click(MouseButton button);

    const BarWindowState& window_;
    HintLabelEffects& effects_;
};

}  // namespace tavilune
