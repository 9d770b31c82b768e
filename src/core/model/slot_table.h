#pragma once

#include "core/model/icon_handle.h"

#include <array>
#include <cstdint>
#include <string>

namespace tavilune {

inline constexpr int column_count = 10;
inline constexpr int row_count = 10;
inline constexpr int slot_count = column_count * row_count;
// Only the first row outlives the program, in the settings file.
inline constexpr int stored_slot_count = column_count;

struct Slot {
    std::string command;    // what the button opens
    std::string name;       // tooltip text
    std::string icon_file;  // file whose icon the button shows; may be empty
    std::int16_t icon_number = 0;
    std::string start_in;
    std::string argument;
    IconHandle icon_handle;  // resolved at run time, never saved
};

using SlotTable = std::array<Slot, slot_count>;

// The slot that column `column` shows while the row starting at `row_offset` is visible.
constexpr int slot_at(int row_offset, int column) { return row_offset + column; }

// Only the command decides whether a slot is configured.
inline bool is_empty(const Slot& slot) { return slot.command.empty(); }

}  // namespace tavilune
