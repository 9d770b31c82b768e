#pragma once

#include "core/bar/bar_effects.h"
#include "core/bar/hint_label_actions.h"
#include "core/model/app_state.h"
#include "core/model/bar_state.h"
#include "core/model/geometry.h"
#include "core/model/layout.h"
#include "core/model/slot_table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavilune {

// The bar as assistive technology, a screen reader, meets it: a tool bar named after its
// row whose parts are, in this order, the ten buttons of the visible row, the drag handle,
// and the exit and customize hints. A part is known by its index in that order. Each front
// end maps the roles, states, actions and news below to its own toolkit's.

inline constexpr const char* drag_handle_name = "Move the bar";
inline constexpr const char* exit_hint_name = "Exit";
inline constexpr const char* customize_hint_name = "Customize";

inline constexpr int drag_handle_part = column_count;
inline constexpr int bar_part_count = column_count + 3;

enum class BarPartKind { button, drag_handle, exit_hint, customize_hint };

constexpr bool is_bar_part(int part) { return 0 <= part && part < bar_part_count; }

// What the part at `part`, 0 ... bar_part_count - 1, is.
BarPartKind bar_part_kind(int part);

enum class AccessibleRole { tool_bar, push_button, grip };
inline constexpr AccessibleRole bar_role = AccessibleRole::tool_bar;

enum class AccessibleState : std::uint8_t { focusable, focused, pressed, invisible };
// A set of states, one bit a state.
using AccessibleStates = std::uint8_t;
constexpr AccessibleStates state_bit(AccessibleState state) {
    return static_cast<AccessibleStates>(1u << static_cast<unsigned>(state));
}
constexpr bool has_state(AccessibleStates states, AccessibleState state) { return (states & state_bit(state)) != 0; }

// Press: a left click on a button or on the hint that shows. ShowMenu: a right click on a
// button, its properties dialog.
enum class AccessibleAction { press, show_menu };

enum class Showing : std::uint8_t { hidden, shown };

// What the model reads of the bar: the core's state of it, and what of the window and the
// hint label only the window system knows.
struct AccessibleBarView {
    const AppState& app;
    const BarWindowState& window;
    // The layout the bar shows: the program's own, or one on trial.
    const BarLayout& layout;
    Showing bar;
    Showing label;
    // The hint label's place in the client area.
    PixelRect label_rect;
};

// What a screen reader reads of one part.
struct AccessiblePart {
    AccessibleRole role = AccessibleRole::push_button;
    std::string name;
    std::string description;
    AccessibleStates states = 0;
    // In the client area; empty while a hint does not show.
    PixelRect rect;
    std::vector<AccessibleAction> actions;
};

// "Tavilune, row " and the visible row's number, 1 ... 10.
std::string bar_name(int row_offset);

// The slot's name; without one, the file name of its command; for an empty slot, "Empty
// button " and the button's number in the row, 1 ... 10.
std::string button_name(const Slot& slot, int column);

// Whether the hint shows: the label is shown and shows that hint.
bool hint_showing(const BarWindowState& window, Hint hint, Showing label);

// An index outside the parts, as a toolkit may hand on from a client, reads as a nameless
// invisible part.
AccessiblePart accessible_part(const AccessibleBarView& view, int part);

// The part at `point` of the client area, if any.
std::optional<int> accessible_part_at(const AccessibleBarView& view, PixelPoint point);

// The button that the keys act on, while the bar has the keyboard focus.
std::optional<int> focused_part(const AccessibleBarView& view);

// Does `action` on `part` as the pointer would, with the hint label told whether it shows;
// nothing for an action the part lacks, a hint that does not show or an index outside the parts. The front end calls it
// only while the bar takes such requests, after it has answered the one that asked.
void act_on_part(BarWindowState& window, PointerEffects& effects, HintLabelActions& label_actions,
                 Showing label, int part, AccessibleAction action);

// What assistive technology is told: a part, or the bar itself when there is none, has changed.
enum class AccessibleChange { focus, name, description, visibility };
struct AccessibleNews {
    std::optional<int> part;
    AccessibleChange change;

    bool operator==(const AccessibleNews&) const = default;
};

// The focus mark moved to button `column`: news of it while the mark is still there, which
// it may not be once the window system's own news of the focus has gone out first.
std::optional<AccessibleNews> focus_news(const BarWindowState& window, int column);

// Another row, an edit or a drop: the bar's name and every button's name and description
// may be new.
std::vector<AccessibleNews> row_news();

// The hints' showing as assistive technology was last told it: only a change is news.
class HintNews {
public:
    // The hints whose showing changed since they were last told of, which now counts as told.
    std::vector<AccessibleNews> since_told(const AccessibleBarView& view);

private:
    std::array<Showing, 2> told_{Showing::hidden, Showing::hidden};
};

}  // namespace tavilune
