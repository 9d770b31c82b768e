#include "ui/win32/bar/bar_accessible.h"

#include "core/model/device_scale.h"
#include "os/win32/wide_text.h"
#include "ui/win32/bar/bar_window.h"

#include <ole2.h>
#include <oleacc.h>

#include <algorithm>
#include <optional>

namespace tavilune {

namespace {

constexpr const wchar_t* press_action_name = L"Press";

LONG child_id(int part) { return part + 1; }

LONG msaa_role(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::tool_bar: return ROLE_SYSTEM_TOOLBAR;
    case AccessibleRole::push_button: return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::grip: return ROLE_SYSTEM_GRIP;
    }
    return ROLE_SYSTEM_CLIENT;
}

LONG msaa_states(AccessibleStates states) {
    LONG sum = 0;
    if (has_state(states, AccessibleState::focusable)) sum |= STATE_SYSTEM_FOCUSABLE;
    if (has_state(states, AccessibleState::focused)) sum |= STATE_SYSTEM_FOCUSED;
    if (has_state(states, AccessibleState::pressed)) sum |= STATE_SYSTEM_PRESSED;
    if (has_state(states, AccessibleState::invisible)) sum |= STATE_SYSTEM_INVISIBLE;
    return sum;
}

bool can_press(const AccessiblePart& part) {
    return std::find(part.actions.begin(), part.actions.end(), AccessibleAction::press) != part.actions.end();
}


HRESULT answer_text(const std::wstring& text, BSTR* answer) {
    if (answer == nullptr) return E_POINTER;
    *answer = nullptr;
    if (text.empty()) return S_FALSE;
    *answer = ::SysAllocString(text.c_str());
    return *answer ? S_OK : E_OUTOFMEMORY;
}

// A child id, a role or a set of states.
void set_number(VARIANT* answer, LONG number) {
    answer->vt = VT_I4;
    answer->lVal = number;
}

}  // namespace

// The IAccessible of the bar's client area. The bar's thread alone calls it: a reader in
// another process reaches it through COM's marshalling, which hands the call to that thread.
class BarAccessibility::Object final : public IAccessible {
public:
    explicit Object(BarWindow& bar) : bar_(&bar) {}

    void disconnect() { bar_ = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** answer) override {
        if (answer == nullptr) return E_POINTER;
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *answer = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *answer = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch: readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (parent == nullptr) return E_POINTER;
        *parent = nullptr;
        if (!bar_) return CO_E_OBJNOTCONNECTED;
        return ::AccessibleObjectFromWindow(bar_->handle(), static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                            reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        if (!bar_) return CO_E_OBJNOTCONNECTED;
        *count = bar_part_count;
        return S_OK;
    }
    // The children are simple elements, known by their child ids alone.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** answer) override {
        if (answer == nullptr) return E_POINTER;
        *answer = nullptr;
        if (!bar_) return CO_E_OBJNOTCONNECTED;
        return target(child) ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return read_text(child, name, [this](const Target& part) {
            return wide_text(part ? accessible_part(view(), *part).name : bar_name(bar_->row_offset()));
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return read_text(child, value, [](const Target&) { return std::wstring(); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return read_text(child, description, [this](const Target& part) {
            return part ? wide_text(accessible_part(view(), *part).description) : std::wstring();
        });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return read_number(child, role, [this](const Target& part) {
            return msaa_role(part ? accessible_part(view(), *part).role : bar_role);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return read_number(child, state, [this](const Target& part) {
            return part ? msaa_states(accessible_part(view(), *part).states) : bar_states();
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return read_text(child, help, [](const Target&) { return std::wstring(); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return read_text(child, shortcut, [](const Target&) { return std::wstring(); });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (focus == nullptr) return E_POINTER;
        ::VariantInit(focus);
        if (!bar_) return CO_E_OBJNOTCONNECTED;
        if (const std::optional<int> part = focused_part(view())) {
            set_number(focus, child_id(*part));
        } else if (::GetFocus() == bar_->handle()) {
            set_number(focus, CHILDID_SELF);
        } else {
            return S_FALSE;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (selection == nullptr) return E_POINTER;
        ::VariantInit(selection);
        return bar_ ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return read_text(child, action, [this](const Target& part) {
            return part && can_press(accessible_part(view(), *part)) ? std::wstring(press_action_name)
                                                                      : std::wstring();
        });
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override {
        return bar_ ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        *left = *top = *width = *height = 0;
        if (!bar_) return CO_E_OBJNOTCONNECTED;
        const std::optional<Target> part = target(child);
        if (!part) return E_INVALIDARG;
        RECT shown{};
        if (*part) {
            const PixelRect rect = accessible_part(view(), **part).rect;
            if (rect.width == 0 && rect.height == 0) return S_OK;
            const double scale = bar_->scale();
            shown = RECT{device_edge(rect.left, scale), device_edge(rect.top, scale),
                         device_edge(rect.left + rect.width, scale), device_edge(rect.top + rect.height, scale)};
        } else {
            ::GetClientRect(bar_->handle(), &shown);
        }
        POINT origin{0, 0};
        ::ClientToScreen(bar_->handle(), &origin);
        *left = origin.x + shown.left;
        *top = origin.y + shown.top;
        *width = shown.right - shown.left;
        *height = shown.bottom - shown.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG, VARIANT, VARIANT* end) override {
        if (end) ::VariantInit(end);
        return bar_ ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* answer) override {
        if (answer == nullptr) return E_POINTER;
        ::VariantInit(answer);
        if (!bar_) return CO_E_OBJNOTCONNECTED;
        POINT point{x, y};
        ::ScreenToClient(bar_->handle(), &point);
        RECT client{};
        ::GetClientRect(bar_->handle(), &client);
        if (!::PtInRect(&client, point)) return S_FALSE;
        const double scale = bar_->scale();
        const std::optional<int> part =
            accessible_part_at(view(), PixelPoint{pixel_at_device(point.x, scale), pixel_at_device(point.y, scale)});
        set_number(answer, part ? child_id(*part) : CHILDID_SELF);
        return S_OK;
    }
    // The press is posted: the reader's call returns before a launch's message or a dialog.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!bar_) return CO_E_OBJNOTCONNECTED;
        const std::optional<Target> part = target(child);
        if (!part) return E_INVALIDARG;
        if (!*part || !can_press(accessible_part(view(), **part))) return DISP_E_MEMBERNOTFOUND;
        bar_->post_press(**part);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // A part, or the bar itself (CHILDID_SELF) when empty.
    using Target = std::optional<int>;

    // What `child` names; nothing for an id that names nothing.
    static std::optional<Target> target(const VARIANT& child) {
        if (child.vt != VT_I4) return std::nullopt;
        if (child.lVal == CHILDID_SELF) return Target{};
        const int part = static_cast<int>(child.lVal) - 1;
        if (!is_bar_part(part)) return std::nullopt;
        return Target{part};
    }

    template <typename Text>
    HRESULT read_text(const VARIANT& child, BSTR* answer, Text text) {
        if (answer == nullptr) return E_POINTER;
        *answer = nullptr;
        if (!bar_) return CO_E_OBJNOTCONNECTED;
        const std::optional<Target> part = target(child);
        if (!part) return E_INVALIDARG;
        return answer_text(text(*part), answer);
    }

    template <typename Number>
    HRESULT read_number(const VARIANT& child, VARIANT* answer, Number number) {
        if (answer == nullptr) return E_POINTER;
        ::VariantInit(answer);
        if (!bar_) return CO_E_OBJNOTCONNECTED;
        const std::optional<Target> part = target(child);
        if (!part) return E_INVALIDARG;
        set_number(answer, number(*part));
        return S_OK;
    }

    AccessibleBarView view() const { return bar_->accessible_view(); }

    LONG bar_states() const {
        LONG states = STATE_SYSTEM_FOCUSABLE;
        if (::GetFocus() == bar_->handle()) states |= STATE_SYSTEM_FOCUSED;
        if (!::IsWindowVisible(bar_->handle())) states |= STATE_SYSTEM_INVISIBLE;
        return states;
    }

    BarWindow* bar_;
    ULONG references_ = 1;
};

BarAccessibility::BarAccessibility(BarWindow& bar) : bar_(bar) {}

BarAccessibility::~BarAccessibility() {
    if (object_ == nullptr) return;
    object_->disconnect();
    object_->Release();
}

LRESULT BarAccessibility::answer_request(WPARAM w) {
    if (object_ == nullptr) object_ = new Object(bar_);
    return ::LresultFromObject(__uuidof(IAccessible), w, object_);
}

void notify(HWND bar, const AccessibleBarView& view, const std::vector<AccessibleNews>& news) {
    for (const AccessibleNews& told : news) {
        const LONG child = told.part ? child_id(*told.part) : CHILDID_SELF;
        const auto tell = [&](DWORD event) { ::NotifyWinEvent(event, bar, OBJID_CLIENT, child); };
        switch (told.change) {
        case AccessibleChange::focus: tell(EVENT_OBJECT_FOCUS); break;
        case AccessibleChange::name: tell(EVENT_OBJECT_NAMECHANGE); break;
        case AccessibleChange::description: tell(EVENT_OBJECT_DESCRIPTIONCHANGE); break;
        case AccessibleChange::visibility: {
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
