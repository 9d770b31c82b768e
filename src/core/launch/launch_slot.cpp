/*
 * Looks up the slot in the shared state, then beeps for an empty slot or hands its command to the
 * shell.
 */
#include "core/launch/launch_slot.h"

namespace tavilune {

void launch_slot(const AppState& state, int slot, Shell& shell) {
    if (slot < 0 || slot >= slot_count) return;
    const Slot& target = state.slot_table[static_cast<std::size_t>(slot)];
    if (is_empty(target)) {
        shell.beep();
        return;
    }
    // An empty start-in leaves the current directory as it is, but start_in is still passed to
    // open.
    if (!target.start_in.empty()) shell.change_directory(target.start_in);
    shell.open(target.command, target.argument, target.start_in);
}

}  // namespace tavilune
