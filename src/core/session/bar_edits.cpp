/*
 * Applies the bar's edits (drops from outside, carried buttons, undo and redo) to the shared slot
 * table, redraws the bar and records each change in the session history. The state, session, bar
 * and icon extractor are held by reference and must outlive this object.
 */
#include "core/session/bar_edits.h"

#include "core/bar/bar_notices.h"
#include "core/bar/drop_slots.h"
#include "core/icons/resolve_icon.h"

#include <utility>

namespace tavilune {

BarEdits::BarEdits(AppState& state, Session& session, EditedBar& bar, IconExtractor& icons, std::string own_executable)
    : state_(state), session_(session), bar_(bar), icons_(icons), own_executable_(std::move(own_executable)) {}

void BarEdits::drop(int column, const std::vector<Slot>& dropped) {
    const std::vector<int> targets = drop_slots(state_.slot_table, bar_.row_offset(), column, dropped.size());
    if (targets.empty()) return;
    // The notice is built from the first target before it is overwritten.
    const std::string notice = drop_notice(state_.slot_table[static_cast<std::size_t>(targets.front())]);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Slot& slot = state_.slot_table[static_cast<std::size_t>(targets[i])];
        // Dropped slots pair with targets by index. Icon handles are resolved anew for each target
        // and are never taken from the dropped slot.
        slot = dropped[i];
        slot.icon_handle = resolve_icon(icons_, slot.icon_file, slot.command, slot.icon_number, own_executable_);
    }
    show_slots_changed();
    if (!notice.empty()) bar_.show_notice(column, notice);
}

void BarEdits::carried(DragEnd end, int from, std::optional<int> to) {
    // The notice is built before the move changes the source slot.
    if (from < 0 || from >= slot_count) return;
    const std::string notice = carry_notice(end, state_.slot_table[static_cast<std::size_t>(from)]);
    // An empty result means nothing moved, so there is no redraw, no history entry and no notice.
    if (move_carried_slot(state_.slot_table, end, from, to, icons_).empty()) return;
    show_slots_changed();
    // Told over the button it left, when its row still shows.
    const int column = from - bar_.row_offset();
    if (!notice.empty() && column >= 0 && column < column_count) bar_.show_notice(column, notice);
}

void BarEdits::step_history(HistoryStep step) {
    const BarPosition position = bar_.bar_position();
    const std::optional<StateChange> change =
        step == HistoryStep::undo ? session_.undo(position) : session_.redo(position);
    if (!change) return;
    // A layout change needs the whole bar rebuilt. Otherwise only the interior and icons are
    // redrawn.
    if (change->layout == LayoutChange::changed) {
        bar_.show_layout();
    } else {
        bar_.draw_interior();
        bar_.show_icons();
    }
    bar_.show_changed_slots(change->changed_slots);
}

void BarEdits::record_change() { session_.record_change(bar_.bar_position()); }

void BarEdits::show_slots_changed() {
    bar_.draw_interior();
    bar_.show_icons();
    // The change is recorded after the redraw, with the bar's current position.
    record_change();
}

}  // namespace tavilune
