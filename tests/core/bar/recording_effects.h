#pragma once

#include "core/bar/bar_effects.h"
#include "core/bar/button_painting.h"
#include "core/model/bar_state.h"
#include "core/model/geometry.h"
#include "core/model/layout.h"

#include <functional>
#include <string>
#include <vector>

namespace tavilune::testing {

// Stands in for the bar window: keeps the label, the pointer and the press drawing as
// plain values and logs every action it is asked for.
class RecordingEffects final : public KeyboardEffects {
public:
    explicit RecordingEffects(BarWindowState& window, const BarLayout& layout)
        : window_(window), width_(static_cast<float>(bar_client_size(layout).width)),
          height_(static_cast<float>(bar_client_size(layout).height)) {}

    // A caption is 6 pixels a character plus the border, like a small font.
    float set_label_caption(const std::string& caption) override {
        this->caption = caption;
        ++caption_changes;
        label_steps.push_back("caption");
        label_width = static_cast<float>(6 * caption.size() + 2);
        return label_width;
    }
    void set_label_top(float top) override {
        label_position.top = top;
        label_steps.push_back("top");
    }
    void set_label_left(float left) override {
        label_position.left = left;
        label_steps.push_back("left");
    }
    void show_label() override {
        label_visible = true;
        label_steps.push_back("show");
    }
    void hide_label() override {
        label_visible = false;
        label_steps.push_back("hide");
    }
    void set_pointer(PointerShape shape) override { pointer = shape; }

    float client_width() const override { return width_; }
    float client_height() const override { return height_; }
    // Logs only what would draw, as the painting itself decides through pressed_drawn.
    void display_pressed(int column) override {
        if (window_.pressed_drawn) return;
        window_.pressed_drawn = true;
        log.push_back("pressed " + std::to_string(column));
    }
    void display_raised(int column) override {
        if (!window_.pressed_drawn) return;
        window_.pressed_drawn = false;
        log.push_back("raised " + std::to_string(column));
    }
    void show_new_row() override { log.push_back("new row " + std::to_string(window_.row_offset)); }
    void launch(int slot) override { log.push_back("launch " + std::to_string(slot)); }
    void open_properties_dialog(int slot) override { log.push_back("properties " + std::to_string(slot)); }
    void carry(int slot) override {
        log.push_back("carry " + std::to_string(slot));
        if (while_carried) while_carried();
    }

    void set_label_look(LabelLook look) override { label_look = look; }
    void beep() override { log.push_back("beep"); }
    void open_bar_settings_dialog() override { log.push_back("bar settings"); }
    void save_and_end() override { log.push_back("save and end"); }
    bool confirm_exit_without_save() override {
        log.push_back("confirm");
        return confirm_answer;
    }
    void end_at_once() override { log.push_back("end at once"); }

    void show_focus_mark(int column) override { log.push_back("mark " + std::to_string(column)); }
    void hide_focus_mark() override { log.push_back("mark hidden"); }
    void give_back_focus() override { log.push_back("give back focus"); }
    void step_history(HistoryStep step) override { log.push_back(step == HistoryStep::undo ? "undo" : "redo"); }

    std::vector<std::string> log;
    // What was done to the hint label, in order.
    std::vector<std::string> label_steps;
    std::string caption;
    int caption_changes = 0;
    float label_width = 0;
    LabelPosition label_position;
    bool label_visible = false;
    PointerShape pointer = PointerShape::north_south;
    LabelLook label_look = LabelLook::normal;
    bool confirm_answer = false;
    // What happens while a button is carried off, before carry() returns.
    std::function<void()> while_carried;

private:
    BarWindowState& window_;
    float width_;
    float height_;
};

}  // namespace tavilune::testing
