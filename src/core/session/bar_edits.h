#pragma once

#include "core/bar/bar_effects.h"
#include "core/bar/edited_bar.h"
#include "core/bar/slot_moves.h"
#include "core/model/app_state.h"
#include "core/model/slot_table.h"
#include "core/ports/icon_extractor.h"
#include "core/session/session.h"

#include <optional>
#include <string>
#include <vector>

namespace tavilune {

// What follows each change the user makes on the bar, the same on every desktop: the slots
// change and their icons are resolved, the bar repaints, the session records the change
// once, which makes it one step for undo, and the hint label tells of a button the change
// lost, over that button.
class BarEdits {
public:
    BarEdits(AppState& state, Session& session, EditedBar& bar, IconExtractor& icons, std::string own_executable);

    // Items dropped on button `column` of the visible row, each already made a slot by the
    // desktop's own rule, fill the slots drop_slots gives, in order; a drop beside the
    // buttons, or of nothing, changes nothing.
    void drop(int column, const std::vector<Slot>& dropped);

    // The drag of the button of slot `from` ended as `end`, on the button of slot `to` if
    // any: the slots move as slot_move says.
    void carried(DragEnd end, int from, std::optional<int> to);

    // Undo or redo: the bar shows the state the step gives, and the row of its slots.
    void step_history(HistoryStep step);

    // A change the bar shows already: a dialog's OK, or the bar moved by its handle.
    void record_change();

private:
    void show_slots_changed();

    AppState& state_;
    Session& session_;
    EditedBar& bar_;
    IconExtractor& icons_;
    std::string own_executable_;
};

}  // namespace tavilune
