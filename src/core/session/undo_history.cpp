#include "core/session/undo_history.h"

#include "core/model/colour.h"

namespace tavilune {

namespace {

// What the user set; the icon is only resolved from it.
bool same_contents(const Slot& a, const Slot& b) {
    return a.command == b.command && a.name == b.name && a.icon_file == b.icon_file &&
           a.icon_number == b.icon_number && a.start_in == b.start_in && a.argument == b.argument;
}

// The same bar to see: a colour text turned from "&H8000000F" into "-2147483633" by the
// bar-settings dialog's OK changes nothing the user can undo.
bool same_look(const BarLayout& a, const BarLayout& b) {
    if (a.button_size != b.button_size || a.button_spacing != b.button_spacing ||
        a.vertical_border != b.vertical_border || a.horizontal_border != b.horizontal_border)
        return false;
    const std::optional<ColourValue> colour_a = parse_colour_text(a.bar_color_text);
    const std::optional<ColourValue> colour_b = parse_colour_text(b.bar_color_text);
    if (colour_a && colour_b) return *colour_a == *colour_b;
    return a.bar_color_text == b.bar_color_text;
}

}  // namespace

UndoHistory::UndoHistory(const AppState& start) : seen_slots_(start.slot_table), seen_layout_(start.layout) {}

void UndoHistory::record(const AppState& now) {
    Step step;
    for (int slot = 0; slot < slot_count; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        if (!same_contents(seen_slots_[i], now.slot_table[i]))
            step.slot_edits.push_back({slot, seen_slots_[i], now.slot_table[i]});
    }
    if (!same_look(seen_layout_, now.layout)) step.layout = LayoutEdit{seen_layout_, now.layout};
    // Taken whether or not it makes a step: a slot's new icon, or a colour text of the same
    // colour, is what an undo back to here restores.
    seen_slots_ = now.slot_table;
    seen_layout_ = now.layout;
    if (step.slot_edits.empty() && !step.layout) return;
    steps_.resize(done_);
    steps_.push_back(std::move(step));
    done_ = steps_.size();
}

std::optional<StateChange> UndoHistory::undo(AppState& state) {
    record(state);
    if (done_ == 0) return std::nullopt;
    --done_;
    return take(steps_[done_], Direction::back, state);
}

std::optional<StateChange> UndoHistory::redo(AppState& state) {
    record(state);
    if (done_ == steps_.size()) return std::nullopt;
    ++done_;
    return take(steps_[done_ - 1], Direction::forward, state);
}

StateChange UndoHistory::take(const Step& step, Direction direction, AppState& state) {
    const bool back = direction == Direction::back;
    StateChange change;
    for (const SlotEdit& edit : step.slot_edits) {
        state.slot_table[static_cast<std::size_t>(edit.slot)] = back ? edit.before : edit.after;
        change.changed_slots.push_back(edit.slot);
    }
    if (step.layout) {
        state.layout = back ? step.layout->before : step.layout->after;
        change.layout = LayoutChange::changed;
    }
    seen_slots_ = state.slot_table;
    seen_layout_ = state.layout;
    return change;
}

}  // namespace tavilune
