/*
 * Answers accessibility queries about the bar from a read-only view of its state. Parts are
 * numbered so that buttons are their column below drag_handle_part, the drag handle is that
 * number, and each hint sits at drag_handle_part + 1 plus its Hint value. accessible_part builds a
 * part's role, name, states, rect and actions; accessible_part_at hit-tests a pixel; act_on_part
 * turns an action into a launch, the properties menu or the hint label's activation. HintNews
 * keeps what it last told for each hint, so each change of a hint's visibility is reported once.
 */
#include "core/bar/accessible_model.h"

#include "core/bar/bar_actions.h"

namespace tavilune {

namespace {

// The order in which hits and visibility news visit the hints.
constexpr std::array<Hint, 2> hints{Hint::exit, Hint::customize};

int hint_part(Hint hint) { return drag_handle_part + 1 + static_cast<int>(hint); }

// Any kind other than exit_hint maps to customize; callers pass only hint kinds.
Hint hint_of(BarPartKind kind) { return kind == BarPartKind::exit_hint ? Hint::exit : Hint::customize; }

AccessiblePart read_button(const AccessibleBarView& view, int column) {
    const Slot& slot = view.app.slot_table[static_cast<std::size_t>(slot_at(view.window.row_offset, column))];
    // Buttons are always focusable, describe themselves by their command, and offer press and
    // show_menu.
    AccessiblePart part{AccessibleRole::push_button, button_name(slot, column), slot.command,
                        state_bit(AccessibleState::focusable), button_rect(view.layout, column),
                        {AccessibleAction::press, AccessibleAction::show_menu}};
    // A hidden bar marks each button invisible but keeps its rect.
    if (view.bar == Showing::hidden) part.states |= state_bit(AccessibleState::invisible);
    // Focused only while keyboard focus is on the bar and at this very column.
    if (view.window.keyboard_focus == KeyboardFocus::on_bar && view.window.focus_column == column)
        part.states |= state_bit(AccessibleState::focused);
    if (view.window.pressed_drawn && view.window.pressed_column == column) part.states |= state_bit(AccessibleState::pressed);
    return part;
}

AccessiblePart read_drag_handle(const AccessibleBarView& view) {
    // The grip has no description, no states of its own and no actions.
    AccessiblePart part{AccessibleRole::grip, drag_handle_name, {}, 0, drag_handle_rect, {}};
    if (view.bar == Showing::hidden) part.states |= state_bit(AccessibleState::invisible);
    return part;
}

AccessiblePart read_hint(const AccessibleBarView& view, Hint hint) {
    AccessiblePart part{AccessibleRole::push_button, hint == Hint::exit ? exit_hint_name : customize_hint_name, {}, 0,
                        {}, {AccessibleAction::press}};
    // Both hints share the one label rect; hint_mode picks which one shows, so the other stays
    // rectless and invisible.
    if (hint_showing(view.window, hint, view.label))
        part.rect = view.label_rect;
    else
        part.states |= state_bit(AccessibleState::invisible);
    return part;
}

}  // namespace

BarPartKind bar_part_kind(int part) {
    if (part < drag_handle_part) return BarPartKind::button;
    if (part == drag_handle_part) return BarPartKind::drag_handle;
    // Any number above the drag handle other than the exit hint's reads as the customize hint;
    // callers check is_bar_part first.
    return part == hint_part(Hint::exit) ? BarPartKind::exit_hint : BarPartKind::customize_hint;
}

// row_offset counts slots, so an offset of twice column_count names row 3.
std::string bar_name(int row_offset) { return "Tavilune, row " + std::to_string(row_offset / column_count + 1); }

std::string button_name(const Slot& slot, int column) {
    // Names fall back in turn: the slot's own name, "Empty button" with the column counted from 1,
    // the command's last path part, then the whole command, as for "/usr/bin/" whose last part is
    // empty.
    if (!slot.name.empty()) return slot.name;
    if (is_empty(slot)) return "Empty button " + std::to_string(column + 1);
    // Either separator: the same slot table serves the Windows desktop.
    const std::string::size_type separator = slot.command.find_last_of("/\\");
    const std::string file_name = separator == std::string::npos ? slot.command : slot.command.substr(separator + 1);
    return file_name.empty() ? slot.command : file_name;
}

bool hint_showing(const BarWindowState& window, Hint hint, Showing label) {
    const HintMode mode = hint == Hint::exit ? HintMode::hint_exit : HintMode::hint_customize;
    return label == Showing::shown && window.hint_mode == mode;
}

AccessiblePart accessible_part(const AccessibleBarView& view, int part) {
    // A number outside the bar gives an invisible push button with no name.
    if (!is_bar_part(part)) return AccessiblePart{AccessibleRole::push_button, {}, {}, state_bit(AccessibleState::invisible), {}, {}};
    switch (bar_part_kind(part)) {
    case BarPartKind::button: return read_button(view, part);
    case BarPartKind::drag_handle: return read_drag_handle(view);
    case BarPartKind::exit_hint: return read_hint(view, Hint::exit);
    case BarPartKind::customize_hint: return read_hint(view, Hint::customize);
    }
    return {};
}

std::optional<int> accessible_part_at(const AccessibleBarView& view, PixelPoint point) {
    const auto x = static_cast<float>(point.x);
    const auto y = static_cast<float>(point.y);
    // The handle wins over a hint and a hint over a button where they overlap.
    if (on_drag_handle(x, y)) return drag_handle_part;
    for (const Hint hint : hints)
        if (hint_showing(view.window, hint, view.label) && contains(view.label_rect, point)) return hint_part(hint);
    // A button's part number is its column, so column_at gives it directly.
    if (over_button(view.layout, x, y)) return column_at(view.layout, x);
    return std::nullopt;
}

std::optional<int> focused_part(const AccessibleBarView& view) {
    if (view.window.keyboard_focus != KeyboardFocus::on_bar) return std::nullopt;
    // The focused column is also the focused button's part number.
    return view.window.focus_column;
}

void act_on_part(BarWindowState& window, PointerEffects& effects, HintLabelActions& label_actions,
                 Showing label, int part, AccessibleAction action) {
    if (!is_bar_part(part)) return;
    const BarPartKind kind = bar_part_kind(part);
    switch (kind) {
    case BarPartKind::button:
        // Press launches the slot; any other action, such as show_menu, opens its properties.
        if (action == AccessibleAction::press)
            effects.launch(slot_at(window.row_offset, part));
        else
            open_properties(window, effects, part);
        break;
    case BarPartKind::drag_handle: break;
    case BarPartKind::exit_hint:
    case BarPartKind::customize_hint:
        // A press on a hint that is not showing is ignored.
        if (action == AccessibleAction::press && hint_showing(window, hint_of(kind), label)) label_actions.activate();
        break;
    }
}

std::optional<AccessibleNews> focus_news(const BarWindowState& window, int column) {
    // Only the column carrying the focus mark yields focus news.
    if (window.focus_mark_column != column) return std::nullopt;
    return AccessibleNews{column, AccessibleChange::focus};
}

std::vector<AccessibleNews> row_news() {
    // The first entry has no part: the bar's own name, which names the row, then each column's
    // name and description, since a new row changes every slot shown.
    std::vector<AccessibleNews> news{{std::nullopt, AccessibleChange::name}};
    for (int column = 0; column < column_count; ++column) {
        news.push_back({column, AccessibleChange::name});
        news.push_back({column, AccessibleChange::description});
    }
    return news;
}

// Each hint's current visibility is compared with what was last told and told_ is updated, so a
// second call without a change returns nothing.
std::vector<AccessibleNews> HintNews::since_told(const AccessibleBarView& view) {
    std::vector<AccessibleNews> news;
    for (const Hint hint : hints) {
        Showing& told = told_[static_cast<std::size_t>(hint)];
        const Showing now = hint_showing(view.window, hint, view.label) ? Showing::shown : Showing::hidden;
        if (now == told) continue;
        told = now;
        news.push_back({hint_part(hint), AccessibleChange::visibility});
    }
    return news;
}

}  // namespace tavilune
