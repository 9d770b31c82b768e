/*
 * Turns key presses on the bar into actions through a fixed table of key and modifier pairs, and
 * keeps the focus mark in step with the window state. key_pressed looks up the action, leaves keys
 * unused during a pointer press, drops unwanted repeats, marks the bar as focused and hands over
 * to act. The focus changes and most actions end or begin in update_mark, which compares the
 * wanted column with focus_mark_column and then draws, hides or does nothing. Drawing the mark
 * also hovers its button, so that its tooltip shows. The same table answers key_text, so the key a
 * notice names is one that is bound.
 */
#include "core/bar/bar_keyboard.h"

#include "core/bar/bar_actions.h"
#include "core/model/slot_table.h"

#include <algorithm>
#include <array>

namespace tavilune {

namespace {

struct KeyBinding {
    Key key;
    Modifiers modifiers;
    KeyAction action;
};

constexpr auto none = Modifiers::none;
constexpr auto shift = Modifiers::shift;

// A key with other modifiers held than its row names does nothing.
constexpr std::array key_table{
    KeyBinding{Key::left, none, KeyAction::previous_button},
    KeyBinding{Key::tab, shift, KeyAction::previous_button},
    KeyBinding{Key::right, none, KeyAction::next_button},
    KeyBinding{Key::tab, none, KeyAction::next_button},
    KeyBinding{Key::home, none, KeyAction::first_button},
    KeyBinding{Key::end, none, KeyAction::last_button},
    KeyBinding{Key::page_up, none, KeyAction::previous_row},
    KeyBinding{Key::page_down, none, KeyAction::next_row},
    KeyBinding{Key::enter, none, KeyAction::launch_focused},
    KeyBinding{Key::space, none, KeyAction::launch_focused},
    KeyBinding{Key::menu, none, KeyAction::edit_focused},
    KeyBinding{Key::f10, shift, KeyAction::edit_focused},
    KeyBinding{Key::digit_1, none, KeyAction::launch_numbered},
    KeyBinding{Key::digit_2, none, KeyAction::launch_numbered},
    KeyBinding{Key::digit_3, none, KeyAction::launch_numbered},
    KeyBinding{Key::digit_4, none, KeyAction::launch_numbered},
    KeyBinding{Key::digit_5, none, KeyAction::launch_numbered},
    KeyBinding{Key::digit_6, none, KeyAction::launch_numbered},
    KeyBinding{Key::digit_7, none, KeyAction::launch_numbered},
    KeyBinding{Key::digit_8, none, KeyAction::launch_numbered},
    KeyBinding{Key::digit_9, none, KeyAction::launch_numbered},
    KeyBinding{Key::digit_0, none, KeyAction::launch_numbered},
    KeyBinding{Key::q, Modifiers::control, KeyAction::save_and_end},
    KeyBinding{Key::f4, Modifiers::alt, KeyAction::save_and_end},
    KeyBinding{Key::escape, none, KeyAction::give_back_focus},
    KeyBinding{Key::z, Modifiers::control, KeyAction::undo},
    KeyBinding{Key::z, Modifiers::control | shift, KeyAction::redo},
    KeyBinding{Key::y, Modifiers::control, KeyAction::redo},  // the Windows habit, after the row key_text shows
};

// Checked at compile time: no two rows share a key with its modifiers, so the first match that
// key_action finds is the only one. Several keys may still share an action, and key_text then
// names the first.
constexpr bool each_key_bound_once() {
    for (std::size_t i = 0; i < key_table.size(); ++i)
        for (std::size_t j = i + 1; j < key_table.size(); ++j)
            if (key_table[i].key == key_table[j].key && key_table[i].modifiers == key_table[j].modifiers) return false;
    return true;
}
static_assert(each_key_bound_once(), "a key with its modifiers has one action");

// Names the keys that are not digits for key_text; Key::other has no name and gives empty text.
std::string key_name(Key key) {
    switch (key) {
    case Key::left: return "Left";
    case Key::right: return "Right";
    case Key::tab: return "Tab";
    case Key::home: return "Home";
    case Key::end: return "End";
    case Key::page_up: return "Page Up";
    case Key::page_down: return "Page Down";
    case Key::enter: return "Return";
    case Key::space: return "Space";
    case Key::menu: return "Menu";
    case Key::escape: return "Escape";
    case Key::f4: return "F4";
    case Key::f10: return "F10";
    case Key::q: return "Q";
    case Key::y: return "Y";
    case Key::z: return "Z";
    case Key::other: return "";
    default: break;  // the digits
    }
    // The digit keys follow Key::digit_0 in order, so the distance gives the character: digit_7
    // gives '7'.
    return std::string(1, static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(Key::digit_0))));
}

// True when the held set has the modifier's bit; key_text asks it one modifier at a time.
bool holds(Modifiers held, Modifiers modifier) {
    return (static_cast<std::uint8_t>(held) & static_cast<std::uint8_t>(modifier)) != 0;
}

// Adding column_count first keeps the left operand of % from going negative: -1 becomes
// column_count - 1, and column_count becomes 0.
int wrapped_column(int column) { return (column + column_count) % column_count; }

// Moving on, and stepping through the changes, as far as a key is held; nothing else: a held
// Return would launch a program a dozen times a second.
bool repeats(KeyAction action) {
    switch (action) {
    case KeyAction::previous_button:
    case KeyAction::next_button:
    case KeyAction::first_button:
    case KeyAction::last_button:
    case KeyAction::previous_row:
    case KeyAction::next_row:
    case KeyAction::undo:
    case KeyAction::redo: return true;
    case KeyAction::launch_focused:
    case KeyAction::edit_focused:
    case KeyAction::launch_numbered:
    case KeyAction::save_and_end:
    case KeyAction::give_back_focus: break;
    }
    return false;
}

}  // namespace

// Modifiers must match exactly: Ctrl+Shift+Q is not Ctrl+Q and has no action.
std::optional<KeyAction> key_action(KeyPress key) {
    const auto found = std::find_if(key_table.begin(), key_table.end(), [key](const KeyBinding& binding) {
        return binding.key == key.key && binding.modifiers == key.modifiers;
    });
    if (found == key_table.end()) return std::nullopt;
    return found->action;
}

// Redo's first row is Ctrl+Shift+Z, ahead of Ctrl+Y, so key_text(redo) gives "Ctrl+Shift+Z". The
// modifiers always come out in the order Ctrl, Alt, Shift.
std::string key_text(KeyAction action) {
    const auto found = std::find_if(key_table.begin(), key_table.end(),
                                    [action](const KeyBinding& binding) { return binding.action == action; });
    if (found == key_table.end()) return {};
    std::string text;
    if (holds(found->modifiers, Modifiers::control)) text += "Ctrl+";
    if (holds(found->modifiers, Modifiers::alt)) text += "Alt+";
    if (holds(found->modifiers, Modifiers::shift)) text += "Shift+";
    return text + key_name(found->key);
}

// digit_1 gives number 1 and column 0; digit_0 gives number 0, and wrapped_column(-1) puts it on
// the last column.
int digit_column(Key digit) {
    const int number = static_cast<int>(digit) - static_cast<int>(Key::digit_0);
    return wrapped_column(number - 1);
}

// Only references are kept: the app state, the window state and the effects must outlive the
// keyboard.
BarKeyboard::BarKeyboard(AppState& app, BarWindowState& window, KeyboardEffects& effects)
    : app_(app), window_(window), effects_(effects) {}

KeyOutcome BarKeyboard::key_pressed(KeyPress key) {
    const std::optional<KeyAction> action = key_action(key);
    // An unbound key, or any key while a pointer press is under way, is reported unused and
    // changes nothing.
    if (!action || window_.pressed_column != column_none) return KeyOutcome::unused;
    // A repeat of a launch, edit, exit or focus key is reported used but does nothing, so a held
    // Return starts one program.
    if (key.repeat == KeyRepeat::repeated && !repeats(*action)) return KeyOutcome::used;
    // Only the window with the keyboard focus is sent keys.
    window_.keyboard_focus = KeyboardFocus::on_bar;
    // A key asks for the mark again after a pointer press hid the cues.
    window_.focus_cues = FocusCues::shown;
    act(*action, key.key);
    return KeyOutcome::used;
}

void BarKeyboard::act(KeyAction action, Key key) {
    // Read before any step changes the focus column; launch_numbered and the row keys leave it as
    // it is.
    const int focused = window_.focus_column;
    switch (action) {
    case KeyAction::previous_button: focus_button(wrapped_column(focused - 1)); break;
    case KeyAction::next_button: focus_button(wrapped_column(focused + 1)); break;
    case KeyAction::first_button: focus_button(0); break;
    case KeyAction::last_button: focus_button(column_count - 1); break;
    case KeyAction::previous_row:
    case KeyAction::next_row:
        // The mark, with its tooltip, first: the row number then takes the label.
        update_mark();
        switch_row(app_, window_, effects_, action == KeyAction::previous_row ? RowStep::previous : RowStep::next);
        break;
    case KeyAction::launch_focused:
        // The actions on the focused button first bring the mark, and with it the tooltip, onto
        // that button, which matters when the key arrives while the mark is hidden.
        update_mark();
        effects_.launch(slot_at(window_.row_offset, focused));
        break;
    case KeyAction::edit_focused:
        update_mark();
        open_properties(window_, effects_, focused);
        break;
    case KeyAction::launch_numbered:
        update_mark();
        // Only the launched slot follows the digit; the focus mark stays on its own button.
        effects_.launch(slot_at(window_.row_offset, digit_column(key)));
        break;
    case KeyAction::save_and_end: effects_.save_and_end(); break;
    case KeyAction::give_back_focus: effects_.give_back_focus(); break;
    case KeyAction::undo:
    case KeyAction::redo:
        update_mark();
        effects_.step_history(action == KeyAction::undo ? HistoryStep::undo : HistoryStep::redo);
        break;
    }
}

void BarKeyboard::focus_button(int column) {
    // The column is stored first so that update_mark sees the new place and moves the mark and the
    // tooltip there.
    window_.focus_column = static_cast<std::int16_t>(column);
    update_mark();
}

void BarKeyboard::update_mark() {
    // The mark needs both the keyboard focus and shown cues; without either, the wanted column is
    // column_none.
    const bool shown = window_.keyboard_focus == KeyboardFocus::on_bar && window_.focus_cues == FocusCues::shown;
    const std::int16_t column = shown ? window_.focus_column : column_none;
    // Only a change acts: a key that keeps the mark where it is neither redraws it nor hovers its
    // button again.
    if (column == window_.focus_mark_column) return;
    window_.focus_mark_column = column;
    if (column == column_none) {
        effects_.hide_focus_mark();
        return;
    }
    effects_.show_focus_mark(column);
    // The marked button is hovered as the pointer would hover it; hover_button does nothing when
    // that column is already the hovered one.
    hover_button(app_, window_, effects_, column);
}

void BarKeyboard::focus_in() {
    window_.keyboard_focus = KeyboardFocus::on_bar;
    // The mark appears only if the cues are still shown from an earlier key or summons.
    update_mark();
}

void BarKeyboard::focus_out() {
    window_.keyboard_focus = KeyboardFocus::elsewhere;
    update_mark();
    // The hover is cleared so that the next pointer move over a button shows its tooltip again.
    window_.hover_column = column_none;
    if (window_.hint_mode != HintMode::hint_notice) effects_.hide_label();
}

void BarKeyboard::pointer_pressed() {
    // A pointer press hides the cues, and so the mark, until the next key or summons; the keyboard
    // focus itself stays.
    window_.focus_cues = FocusCues::hidden;
    update_mark();
}

void BarKeyboard::summoned() {
    window_.focus_cues = FocusCues::shown;
    update_mark();
}

}  // namespace tavilune
