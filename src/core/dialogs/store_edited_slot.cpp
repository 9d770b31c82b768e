/*
 * Writes the dialog's OK result into its slot, or empties the slot, then repaints the bar.
 */
#include "core/dialogs/store_edited_slot.h"

#include "core/bar/slot_moves.h"
#include "core/icons/resolve_icon.h"

namespace tavilune {

void store_edited_slot(SlotTable& slots, const EditedSlot& edited, IconExtractor& extractor,
                       const std::string& own_executable, BarPainting& bar) {
    // edited.slot must index an existing slot; it is not checked here.
    Slot& slot = slots[static_cast<std::size_t>(edited.slot)];
    const EditedFields& fields = edited.fields;
    if (fields.command.empty()) {
        empty_slot(slot, extractor);
    } else {
        slot.command = fields.command;
        slot.icon_number = edited.icon_number;
        slot.name = fields.name.empty() ? slot.command : fields.name;
        slot.start_in = fields.start_in;
        slot.icon_file = fields.icon_file;
        slot.argument = fields.argument;
        // Resolved after icon_file and command are stored, since it reads them from the slot.
        slot.icon_handle = resolve_icon(extractor, slot.icon_file, slot.command, edited.icon_number, own_executable);
    }
    bar.draw_interior();
    bar.show_icons();
}

}  // namespace tavilune
