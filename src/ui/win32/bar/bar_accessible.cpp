/*
 * Answers a screen reader's MSAA questions about the bar and its parts, and turns the model's news
 * into win events. BarAccessible derives from ClientAccessible. For each call it builds a fresh
 * view from the BarWindow. An empty Target means the bar itself, and otherwise a part's index in
 * the accessible model. A reader's press does not run inside the reader's call but is posted to
 * the bar window. notify is separate from the object and reports a list of changes against a view
 * given by the caller.
 */
#include "ui/win32/bar/bar_accessible.h"

#include "core/model/device_scale.h"
#include "os/win32/wide_text.h"
#include "ui/win32/bar/bar_window.h"

#include <algorithm>
#include <optional>

namespace tavilune {

namespace {

constexpr const wchar_t* press_action_name = L"Press";

// Any role not named in the switch falls through to the plain client role.
LONG msaa_role(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::tool_bar: return ROLE_SYSTEM_TOOLBAR;
    case AccessibleRole::push_button: return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::grip: return ROLE_SYSTEM_GRIP;
    }
    return ROLE_SYSTEM_CLIENT;
}

// Each model state sets its own MSAA bit, so a part with no states reports 0, the normal state.
LONG msaa_states(AccessibleStates states) {
    LONG sum = 0;
    if (has_state(states, AccessibleState::focusable)) sum |= STATE_SYSTEM_FOCUSABLE;
    if (has_state(states, AccessibleState::focused)) sum |= STATE_SYSTEM_FOCUSED;
    if (has_state(states, AccessibleState::pressed)) sum |= STATE_SYSTEM_PRESSED;
    if (has_state(states, AccessibleState::invisible)) sum |= STATE_SYSTEM_INVISIBLE;
    return sum;
}

// A part counts as pressable only when its actions list press; both default_action and
// do_default_action rest on this test.
bool can_press(const AccessiblePart& part) {
    return std::find(part.actions.begin(), part.actions.end(), AccessibleAction::press) != part.actions.end();
}

}  // namespace

// The bar's parts read from the accessible model at each call: the bar may have changed
// between a reader's calls.
class BarAccessible final : public ClientAccessible {
public:
    explicit BarAccessible(BarWindow& bar) : ClientAccessible(bar.handle()), bar_(bar) {}

private:
    // The count is a constant, so a part that is not shown stays a child and reports the invisible
    // state instead.
    int child_count() const override { return bar_part_count; }
    std::wstring name(Target part) const override {
        // The bar itself takes its name from the row offset it is showing.
        return wide_text(part ? accessible_part(view(), *part).name : bar_name(bar_.row_offset()));
    }
    std::wstring description(Target part) const override {
        return part ? wide_text(accessible_part(view(), *part).description) : std::wstring();
    }
    LONG role(Target part) const override { return msaa_role(part ? accessible_part(view(), *part).role : bar_role); }
    LONG state(Target part) const override {
        return part ? msaa_states(accessible_part(view(), *part).states) : bar_states();
    }
    std::wstring default_action(Target part) const override {
        return part && can_press(accessible_part(view(), *part)) ? std::wstring(press_action_name) : std::wstring();
    }
    // The press is posted: the reader's call returns before a launch's message or a dialog.
    bool do_default_action(int part) override {
        if (!can_press(accessible_part(view(), part))) return false;
        bar_.post_press(part);
        return true;
    }
    // Each edge is converted from drawing pixels on its own, so two neighbouring parts that share
    // a pixel edge also share a device edge.
    RECT child_rect(int part) const override {
        const PixelRect rect = accessible_part(view(), part).rect;
        const double scale = bar_.scale();
        return RECT{device_edge(rect.left, scale), device_edge(rect.top, scale), device_edge(rect.left + rect.width, scale),
                    device_edge(rect.top + rect.height, scale)};
    }
    // The client point is turned back into drawing pixels before the model's hit test.
    Target child_at(POINT client) const override {
        const double scale = bar_.scale();
        return accessible_part_at(view(), PixelPoint{pixel_at_device(client.x, scale), pixel_at_device(client.y, scale)});
    }
    // A focused part comes first. If there is none, the bar itself counts as focused when it holds
    // the keyboard focus; otherwise this object has no focus.
    std::optional<Target> focus() const override {
        if (const std::optional<int> part = focused_part(view())) return Target{*part};
        if (::GetFocus() == bar_.handle()) return Target{};
        return std::nullopt;
    }

    AccessibleBarView view() const { return bar_.accessible_view(); }

    LONG bar_states() const {
        // The bar always reports focusable, while focused and invisible come from the window's
        // live state.
        LONG states = STATE_SYSTEM_FOCUSABLE;
        if (::GetFocus() == bar_.handle()) states |= STATE_SYSTEM_FOCUSED;
        if (!::IsWindowVisible(bar_.handle())) states |= STATE_SYSTEM_INVISIBLE;
        return states;
    }

    BarWindow& bar_;
};

ClientAccessible* make_bar_accessible(BarWindow& bar) { return new BarAccessible(bar); }

void notify(HWND bar, const AccessibleBarView& view, const std::vector<AccessibleNews>& news) {
    for (const AccessibleNews& told : news) {
        // News about a part goes to that part's child id, and news about the bar goes to
        // CHILDID_SELF.
        const LONG child = told.part ? accessible_child_id(*told.part) : CHILDID_SELF;
        const auto tell = [&](DWORD event) { ::NotifyWinEvent(event, bar, OBJID_CLIENT, child); };
        switch (told.change) {
        case AccessibleChange::focus: tell(EVENT_OBJECT_FOCUS); break;
        case AccessibleChange::name: tell(EVENT_OBJECT_NAMECHANGE); break;
        case AccessibleChange::description: tell(EVENT_OBJECT_DESCRIPTIONCHANGE); break;
        case AccessibleChange::visibility: {
            // Visibility is read from the view passed in, so the show or hide event matches that
            // view. The state change that follows makes readers reread the invisible bit.
            const bool invisible = told.part ? has_state(accessible_part(view, *told.part).states,
                                                         AccessibleState::invisible)
                                             : view.bar == Showing::hidden;
            tell(invisible ? EVENT_OBJECT_HIDE : EVENT_OBJECT_SHOW);
            tell(EVENT_OBJECT_STATECHANGE);
            break;
        }
        }
    }
}

}  // namespace tavilune
