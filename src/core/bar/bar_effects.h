#pragma once

#include "core/bar/pointer_input.h"

#include <string>

namespace tavilune {

// The hint label, in pixels of the client area.
class HintLabelView {
public:
    virtual ~HintLabelView() = default;
    // Sets the caption; the label sizes itself to it and the new width is returned.
    virtual float set_label_caption(const std::string& caption) = 0;
    virtual void set_label_top(float top) = 0;
    virtual void set_label_left(float left) = 0;
    virtual void show_label() = 0;
    virtual void hide_label() = 0;
    virtual void set_pointer(PointerShape shape) = 0;
};

// What the pointer handling of the bar asks of the window.
class PointerEffects : public virtual HintLabelView {
public:
    // The client size as the window system reports it now.
    virtual float client_width() const = 0;
    virtual float client_height() const = 0;
    virtual void display_pressed(int column) = 0;
    virtual void display_raised(int column) = 0;
    // The visible row changed: blank the icon squares and draw the new row's icons.
    virtual void show_new_row() = 0;
    virtual void launch(int slot) = 0;
    // The properties dialog of `slot`; modal, returns when the dialog has closed.
    virtual void open_properties_dialog(int slot) = 0;
    // The pointer left the bar with the press on the button of `slot` held: that button goes
    // with the pointer until it is dropped. Returns when the drag has ended.
    virtual void carry(int slot) = 0;
};

enum class LabelLook { normal, pressed };

// What the hint label's own handlers ask of the window.
class HintLabelEffects : public virtual HintLabelView {
public:
    virtual void set_label_look(LabelLook look) = 0;
    virtual void beep() = 0;
    virtual void open_bar_settings_dialog() = 0;
    // Saves the settings as the unloading of the bar does, then ends the program.
    virtual void save_and_end() = 0;
    virtual bool confirm_exit_without_save() = 0;
    // Ends without saving.
    virtual void end_at_once() = 0;
};

// A step through the history of the user's changes.
enum class HistoryStep { undo, redo };

// What the bar's keys ask of the window: what the pointer and the hint label may, and the
// focus mark.
class KeyboardEffects : public PointerEffects, public HintLabelEffects {
public:
    // The focus mark on button `column` of the visible row, which assistive technology then
    // learns is the focused one; the mark is drawn over the surface, no part of it.
    virtual void show_focus_mark(int column) = 0;
    virtual void hide_focus_mark() = 0;
    // The keyboard focus goes back to the window that had it before the bar.
    virtual void give_back_focus() = 0;
    // The last change is taken back, or the last one taken back is made again.
    virtual void step_history(HistoryStep step) = 0;
};

}  // namespace tavilune
