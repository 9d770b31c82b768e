/*
 * Words the hint label's notices after a change lost a button, naming the slot and the undo key
 * from the keyboard's key table.
 */
#include "core/bar/bar_notices.h"

#include "core/bar/bar_keyboard.h"

namespace tavilune {

namespace {

std::string notice(const char* what, const Slot& slot) {
    // A slot with no name is called by its command. With a slot named "Editor", notice("Removed",
    // slot) gives: Removed "Editor" (Ctrl+Z to undo).
    const std::string& called = slot.name.empty() ? slot.command : slot.name;
    return std::string(what) + " \"" + called + "\" (" + key_text(KeyAction::undo) + " to undo)";
}

}  // namespace

std::string drop_notice(const Slot& before) { return is_empty(before) ? std::string() : notice("Replaced", before); }

std::string carry_notice(DragEnd end, const Slot& carried) {
    // A notice follows only an end for which slot_move reports SlotMove::empty, and only when the
    // carried slot held something.
    return slot_move(end, 0, std::nullopt) == SlotMove::empty && !is_empty(carried) ? notice("Removed", carried)
                                                                                   : std::string();
}

}  // namespace tavilune
