#include "core/dialogs/store_edited_slot.h"

#include "core/bar/slot_moves.h"
#include "core/icons/resolve_icon.h"

namespace tavilune {

void store_edited_slot(Slot& slot, const EditedFields& fields, std::int16_t edit_icon_number,
                       IconExtractor& extractor, const std::string& own_executable) {
    if (fields.command.empty()) {
        empty_slot(slot, extractor);
        return;
    }
    slot.command = fields.command;
    slot.icon_number = edit_icon_number;
    slot.name = fields.name.empty() ? slot.command : fields.name;
    slot.start_in = fields.start_in;
    slot.icon_file = fields.icon_file;
    slot.argument = fields.argument;
    slot.icon_handle = resolve_icon(extractor, slot.icon_file, slot.command, edit_icon_number, own_executable);
}

}  // namespace tavilune
