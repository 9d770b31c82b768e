/*
 * Keeps the picker's file, page and selected cell, and each change of file or page clears the
 * selection so choice() only pairs a cell with the file and page it was picked on. Paging moves
 * first_icon_ from 0 in steps of strip_cell_count, so it stays a multiple of eight.
 */
#include "core/dialogs/icon_picker_state.h"

#include "core/dialogs/icon_strip.h"

#include <limits>
#include <string>

namespace tavilune {

void IconPickerState::file_clicked(const std::string& folder, const std::string& file_name) {
    icon_source_ = joined_path(folder, file_name, separator_);
    first_icon_ = 0;
    selected_cell_.reset();
}

void IconPickerState::source_dropped() {
    icon_source_.clear();
    first_icon_ = 0;
    selected_cell_.reset();
}

bool IconPickerState::next_page() {
    // Pages start at 0, 8, ..., 32760; from 32760 the next start, 32768, would overflow int16, so
    // the page holding 32767 is the last.
    if (first_icon_ + strip_cell_count > std::numeric_limits<std::int16_t>::max()) return false;
    first_icon_ = static_cast<std::int16_t>(first_icon_ + strip_cell_count);
    selected_cell_.reset();
    return true;
}

bool IconPickerState::previous_page() {
    if (first_icon_ == 0) return false;
    first_icon_ = static_cast<std::int16_t>(first_icon_ - strip_cell_count);
    selected_cell_.reset();
    return true;
}

std::optional<int> IconPickerState::strip_pressed(PointerButton button, int x) {
    // Presses other than left, or with no file shown, select nothing and leave the selection as it
    // is.
    if (button != PointerButton::left || icon_source_.empty()) return std::nullopt;
    selected_cell_ = strip_column(x);
    return selected_cell_;
}

std::optional<IconChoice> IconPickerState::choice() const {
    if (!selected_cell_) return std::nullopt;
    return IconChoice{icon_source_, static_cast<std::int16_t>(first_icon_ + *selected_cell_)};
}

std::string joined_path(const std::string& folder, const std::string& file_name, char separator) {
    return folder.ends_with(separator) ? folder + file_name : folder + separator + file_name;
}

StripCellReading strip_cell_reading(const IconPickerState& state, int cell) {
    // With first_icon 8, cell 2 reads "Icon 11".
    return {"Icon " + std::to_string(state.first_icon() + cell + 1), !state.icon_source().empty(),
            state.selected_cell() == cell};
}

}  // namespace tavilune
