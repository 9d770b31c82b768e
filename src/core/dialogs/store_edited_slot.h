#pragma once

#include "core/model/slot_table.h"
#include "core/ports/icon_extractor.h"

#include <cstdint>
#include <string>

namespace tavilune {

// The texts of the properties dialog's fields, exactly as typed.
struct EditedFields {
    std::string icon_file;
    std::string name;
    std::string command;
    std::string start_in;
    std::string argument;
};

// Stores the dialog's fields in `slot` and gives it its icon. An empty command empties the
// whole slot; an empty name takes the command.
void store_edited_slot(Slot& slot, const EditedFields& fields, std::int16_t edit_icon_number,
                       IconExtractor& extractor, const std::string& own_executable);

}  // namespace tavilune
