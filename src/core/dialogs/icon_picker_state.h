#pragma once

#include "core/dialogs/icon_choice.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavilune {

enum class PointerButton { left, other };

// What the icon picker knows between events: the file on show, the page of its icons and
// the selected cell. "OK" can be pressed exactly when a cell is selected, so the choice
// is always a cell of the page on show of a chosen file.
//
//   state          icon_source  strip                          OK
//   no file        empty        empty, or fallbacks after paging  disabled
//   file shown     a path       the page's icons, no frame       disabled
//   icon selected  a path       as above, one cell framed red    enabled
class IconPickerState {
public:
    // `separator` joins a folder and a file name into a path on this system.
    explicit IconPickerState(char separator) : separator_(separator) {}

    // The file list's folder and the clicked file's name.
    void file_clicked(const std::string& folder, const std::string& file_name);
    // A change of folder or volume: no file, first page.
    void source_dropped();
    // Whether the page changed; the last page is the one holding icon 32767.
    bool next_page();
    bool previous_page();
    // The cell selected, if the press selects one.
    std::optional<int> strip_pressed(PointerButton button, int x);

    std::int16_t first_icon() const { return first_icon_; }
    const std::string& icon_source() const { return icon_source_; }
    std::optional<int> selected_cell() const { return selected_cell_; }
    std::optional<IconChoice> choice() const;

private:
    char separator_;
    std::int16_t first_icon_ = 0;
    std::string icon_source_;
    std::optional<int> selected_cell_;
};

// A strip cell as a screen reader meets it: named after its icon's number in the file,
// counted from 1 as a person counts them; selectable while a file is shown.
struct StripCellReading {
    std::string name;
    bool selectable = false;
    bool selected = false;

    bool operator==(const StripCellReading&) const = default;
};
StripCellReading strip_cell_reading(const IconPickerState& state, int cell);

// The folder and the file name joined by one `separator`: none is added after a folder that
// already ends in it, as a root ("/", "C:\\") does.
std::string joined_path(const std::string& folder, const std::string& file_name, char separator);

}  // namespace tavilune
