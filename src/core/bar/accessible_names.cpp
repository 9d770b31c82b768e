/*
 * Builds the words a screen reader speaks for the bar and its buttons, from the visible row's
 * offset and from a slot's name or command.
 */
#include "core/bar/accessible_names.h"

namespace tavilune {

// The offset is a multiple of column_count, so an offset of 2 × column_count reads as row 3.
std::string bar_name(int row_offset) { return "Tavilune, row " + std::to_string(row_offset / column_count + 1); }

std::string button_name(const Slot& slot, int column) {
    if (!slot.name.empty()) return slot.name;
    if (is_empty(slot)) return "Empty button " + std::to_string(column + 1);
    // Either separator: the same slot table serves the Windows desktop.
    const std::string::size_type separator = slot.command.find_last_of("/\\");
    const std::string file_name = separator == std::string::npos ? slot.command : slot.command.substr(separator + 1);
    // A command that ends in a separator has an empty file name, so the whole command is spoken
    // instead.
    return file_name.empty() ? slot.command : file_name;
}

}  // namespace tavilune
