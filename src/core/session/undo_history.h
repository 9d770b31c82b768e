#pragma once

#include "core/model/app_state.h"
#include "core/model/layout.h"
#include "core/model/slot_table.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tavilune {

enum class LayoutChange { kept, changed };

// What an undo or a redo changed, for the bar to show.
struct StateChange {
    std::vector<int> changed_slots;  // in slot order
    LayoutChange layout = LayoutChange::kept;
};

// The steps of a session's changes to the slots, the layout and the colour, so that each
// can be undone, back to the state the session started from, and redone. A step keeps only
// what changed: the slots before and after, and the layout when it changed. The bar's
// position is no part of it.
class UndoHistory {
public:
    explicit UndoHistory(const AppState& start);

    // After each change: a step when the state differs from the one the history last saw.
    // A new step drops the steps that were undone.
    void record(const AppState& now);

    // Takes the state one step back or forward; nothing when there is no step to take. A
    // change not yet recorded is recorded first, so undo takes back exactly that.
    std::optional<StateChange> undo(AppState& state);
    std::optional<StateChange> redo(AppState& state);

    std::size_t steps_done() const { return done_; }
    std::size_t steps_undone() const { return steps_.size() - done_; }

private:
    struct SlotEdit {
        int slot;
        Slot before;
        Slot after;
    };
    struct LayoutEdit {
        BarLayout before;
        BarLayout after;
    };
    struct Step {
        std::vector<SlotEdit> slot_edits;
        std::optional<LayoutEdit> layout;
    };
    enum class Direction { back, forward };

    StateChange take(const Step& step, Direction direction, AppState& state);

    SlotTable seen_slots_;
    BarLayout seen_layout_;
    std::vector<Step> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are in force, the rest were undone
};

}  // namespace tavilune
