#pragma once

#include "core/bar/bar_effects.h"
#include "core/bar/key_input.h"
#include "core/model/app_state.h"
#include "core/model/bar_state.h"

#include <optional>
#include <string>

namespace tavilune {

// What a key on the bar does; the buttons are those of the visible row.
enum class KeyAction {
    previous_button,  // the focus mark moves left, from the first button to the last
    next_button,      // right, from the last to the first
    first_button,
    last_button,
    previous_row,     // as a right click beside the buttons: the row number shows
    next_row,         // as a left click beside the buttons
    launch_focused,   // as a left click on the focused button
    edit_focused,     // as a right click on it: its properties dialog
    launch_numbered,  // 1 ... 9 and 0: buttons 1 ... 10, the focus staying where it is
    save_and_end,     // as the exit hint's left click
    give_back_focus,  // to the window that had it before the bar
    undo,             // the last change to the slots, the layout or the colour taken back
    redo,             // the last change taken back made again
};

// The key table: what a key with exactly these modifiers held does, if anything.
std::optional<KeyAction> key_action(KeyPress key);

// How the user reads the key of `action`: its first row of the table, as "Ctrl+Shift+Z".
std::string key_text(KeyAction action);

// The column of a digit key: 1 ... 9 are columns 0 ... 8, 0 is column 9.
int digit_column(Key digit);

// The bar's keyboard: the focus mark, the keys, and the keyboard focus coming and going.
// The mark is drawn while the bar has the keyboard focus, once a key or a summons by a second
// start has asked for it, and not from a pointer press until the next of these; the button
// it is on shows its tooltip as if hovered. While a pointer press
// is under way on the bar, keys do nothing; a key held down repeats only the moves, undo and
// redo.
class BarKeyboard {
public:
    BarKeyboard(AppState& app, BarWindowState& window, KeyboardEffects& effects);

    KeyOutcome key_pressed(KeyPress key);
    void focus_in();
    // The tooltip or row number the label shows goes with the focus; a notice stays its time.
    void focus_out();
    void pointer_pressed();
    // A second start asked for the bar: the mark shows again, also after a pointer press.
    void summoned();

private:
    void act(KeyAction action, Key key);
    void focus_button(int column);
    // Draws the mark where the state says it belongs, or hides it.
    void update_mark();

    AppState& app_;
    BarWindowState& window_;
    KeyboardEffects& effects_;
};

}  // namespace tavilune
