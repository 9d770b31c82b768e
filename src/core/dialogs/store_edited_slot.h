#pragma once

#include "core/bar/bar_painting.h"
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

    bool operator==(const EditedFields&) const = default;
};

// What the properties dialog's OK gives: the slot it edited, its fields and the icon number.
struct EditedSlot {
    int slot;
    EditedFields fields;
    std::int16_t icon_number;

    bool operator==(const EditedSlot&) const = default;
};

// Stores the dialog's fields in their slot, gives it its icon and repaints the bar's icons.
// An empty command empties the whole slot; an empty name takes the command.
void store_edited_slot(SlotTable& slots, const EditedSlot& edited, IconExtractor& extractor,
                       const std::string& own_executable, BarPainting& bar);

}  // namespace tavilune
