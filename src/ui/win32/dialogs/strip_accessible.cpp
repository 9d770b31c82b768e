/*
 * Presents the icon picker's strip to MSAA readers as a list of strip_cell_count items, on top of
 * ClientAccessible, which turns each IAccessible call into the virtual reads here. Names, states
 * and default actions all come from strip_cell_reading on the borrowed IconPickerState, read
 * afresh on each call, so that state must stay alive while the object is connected. Rectangles and
 * hit tests convert between strip pixels and device pixels by `scale`. Selecting goes through the
 * `select` callback, and notify_strip_selection raises the win event once a selection has changed.
 */
#include "ui/win32/dialogs/strip_accessible.h"

#include "core/dialogs/icon_picker_form.h"
#include "core/dialogs/icon_strip.h"
#include "core/model/device_scale.h"
#include "os/win32/wide_text.h"

#include <utility>

namespace tavilune {

namespace {

// The default action's name, offered only for cells that can be selected.
constexpr const wchar_t* select_action_name = L"Select";

class StripAccessible final : public ClientAccessible {
public:
    StripAccessible(HWND strip, const IconPickerState& state, double scale, std::function<void(int)> select)
        : ClientAccessible(strip), state_(state), scale_(scale), select_(std::move(select)) {}

private:
    int child_count() const override { return strip_cell_count; }
    std::wstring name(Target cell) const override {
        // No cell means the strip itself, which takes the list's name rather than a cell's.
        if (!cell) return wide_text(icon_picker_form::strip_reader_name);
        return wide_text(strip_cell_reading(state_, *cell).name);
    }
    LONG role(Target cell) const override { return cell ? ROLE_SYSTEM_LISTITEM : ROLE_SYSTEM_LIST; }
    LONG state(Target cell) const override {
        // The strip itself reports no states; a cell may be selectable, selected, both or neither.
        if (!cell) return 0;
        const StripCellReading reading = strip_cell_reading(state_, *cell);
        return (reading.selectable ? STATE_SYSTEM_SELECTABLE : 0) | (reading.selected ? STATE_SYSTEM_SELECTED : 0);
    }
    std::wstring default_action(Target cell) const override {
        // The strip itself and cells that cannot be selected answer an empty action, which the
        // base turns into S_FALSE.
        return cell && strip_cell_reading(state_, *cell).selectable ? std::wstring(select_action_name) : std::wstring();
    }
    // The default action is selecting, so it is refused for the same cells that select refuses.
    bool do_default_action(int cell) override { return select(cell); }
    // Each frame edge goes through device_edge with the same scale; right and bottom get +1
    // because RECT's right and bottom edges are exclusive, so a frame from (2, 3) to (9, 10)
    // becomes the edges 2, 3, 10 and 11 before scaling.
    RECT child_rect(int cell) const override {
        const StripBox frame = strip_cell_frame(cell);
        // The frame's outline includes both corners.
        return RECT{device_edge(frame.top_left.x, scale_), device_edge(frame.top_left.y, scale_),
                    device_edge(frame.bottom_right.x + 1, scale_), device_edge(frame.bottom_right.y + 1, scale_)};
    }
    // Only x matters: the device x is turned back into strip pixels and the strip's column there
    // is the cell.
    Target child_at(POINT client) const override { return strip_column(pixel_at_device(client.x, scale_)); }
    // The strip never takes the keyboard.
    std::optional<Target> focus() const override { return std::nullopt; }
    std::optional<int> selection() const override { return state_.selected_cell(); }
    // A cell that cannot be selected is refused before the callback runs, so accSelect answers
    // DISP_E_MEMBERNOTFOUND for it.
    bool select(int cell) override {
        if (!strip_cell_reading(state_, cell).selectable) return false;
        select_(cell);
        return true;
    }

    // Borrowed, not copied, so readers always see the picker's current cells.
    const IconPickerState& state_;
    double scale_;
    std::function<void(int)> select_;
};

}  // namespace

// The object starts with the single reference ClientAccessible begins with, which the caller takes
// over.
ClientAccessible* make_strip_accessible(HWND strip, const IconPickerState& state, double scale,
                                        std::function<void(int cell)> select) {
    return new StripAccessible(strip, state, scale, std::move(select));
}

// Uses the same child id as the IAccessible calls, the cell's index plus one, on the strip's
// client object.
void notify_strip_selection(HWND strip, int cell) {
    ::NotifyWinEvent(EVENT_OBJECT_SELECTION, strip, OBJID_CLIENT, accessible_child_id(cell));
}

}  // namespace tavilune
