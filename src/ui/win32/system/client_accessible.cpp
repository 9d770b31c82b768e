/*
 * Implements IAccessible for a window's client area on top of a few virtual reads that subclasses
 * supply. Every call that names a child goes through target, which turns the VARIANT into the
 * window itself or an index checked against child_count, and read_text or read_number then wrap
 * the answer. Nearly every IAccessible call checks window_ first, so after disconnect a reader's
 * calls answer CO_E_OBJNOTCONNECTED without reaching the subclass. ClientAccessibility makes the
 * object on the first WM_GETOBJECT for the client area, keeps one reference, and disconnects and
 * releases it when destroyed.
 */
#include "ui/win32/system/client_accessible.h"

#include <ole2.h>

namespace tavilune {

namespace {

// An empty text is S_FALSE with a null BSTR, meaning the element has none; otherwise the caller
// owns the allocated string.
HRESULT answer_text(const std::wstring& text, BSTR* answer) {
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

// One IAccessible pointer serves all three interfaces, since IAccessible derives from IDispatch
// and IUnknown; each success adds a reference that the caller must release.
HRESULT ClientAccessible::QueryInterface(REFIID id, void** answer) {
    if (answer == nullptr) return E_POINTER;
    if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
        *answer = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *answer = nullptr;
    return E_NOINTERFACE;
}

// The count starts at 1 for the creator; the last release deletes the object, so only the local
// count is read afterwards.
ULONG ClientAccessible::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

// The parent is the system's object for the whole window, asked for with OBJID_WINDOW.
HRESULT ClientAccessible::get_accParent(IDispatch** parent) {
    if (parent == nullptr) return E_POINTER;
    *parent = nullptr;
    if (!window_) return CO_E_OBJNOTCONNECTED;
    return ::AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                        reinterpret_cast<void**>(parent));
}

HRESULT ClientAccessible::get_accChildCount(LONG* count) {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    if (!window_) return CO_E_OBJNOTCONNECTED;
    *count = child_count();
    return S_OK;
}

// The children are simple elements: no object of their own.
HRESULT ClientAccessible::get_accChild(VARIANT child, IDispatch** answer) {
    if (answer == nullptr) return E_POINTER;
    *answer = nullptr;
    if (!window_) return CO_E_OBJNOTCONNECTED;
    // A valid id answers S_FALSE, telling the reader to ask this object about the simple child; an
    // id outside the children is E_INVALIDARG.
    return target(child) ? S_FALSE : E_INVALIDARG;
}

HRESULT ClientAccessible::get_accName(VARIANT child, BSTR* answer) {
    return read_text(child, answer, [this](Target target) { return name(target); });
}

// There is no value for anything, so a valid id always reads S_FALSE through answer_text.
HRESULT ClientAccessible::get_accValue(VARIANT child, BSTR* answer) {
    return read_text(child, answer, [](Target) { return std::wstring(); });
}

HRESULT ClientAccessible::get_accDescription(VARIANT child, BSTR* answer) {
    return read_text(child, answer, [this](Target target) { return description(target); });
}

HRESULT ClientAccessible::get_accRole(VARIANT child, VARIANT* answer) {
    return read_number(child, answer, [this](Target target) { return role(target); });
}

HRESULT ClientAccessible::get_accState(VARIANT child, VARIANT* answer) {
    return read_number(child, answer, [this](Target target) { return state(target); });
}

HRESULT ClientAccessible::get_accHelp(VARIANT child, BSTR* answer) {
    return read_text(child, answer, [](Target) { return std::wstring(); });
}

// Offers no help topic and, unlike the rest, answers the same whether connected or not; any out
// pointer given is cleared.
HRESULT ClientAccessible::get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT ClientAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* answer) {
    return read_text(child, answer, [](Target) { return std::wstring(); });
}

// S_FALSE with VT_EMPTY when focus() is none, CHILDID_SELF when the window itself holds it,
// otherwise the focused child's id.
HRESULT ClientAccessible::get_accFocus(VARIANT* answer) {
    if (answer == nullptr) return E_POINTER;
    ::VariantInit(answer);
    if (!window_) return CO_E_OBJNOTCONNECTED;
    const std::optional<Target> focused = focus();
    if (!focused) return S_FALSE;
    set_number(answer, *focused ? accessible_child_id(**focused) : CHILDID_SELF);
    return S_OK;
}

// At most one selected child is reported, as a single VT_I4 id.
HRESULT ClientAccessible::get_accSelection(VARIANT* answer) {
    if (answer == nullptr) return E_POINTER;
    ::VariantInit(answer);
    if (!window_) return CO_E_OBJNOTCONNECTED;
    const std::optional<int> selected = selection();
    if (!selected) return S_FALSE;
    set_number(answer, accessible_child_id(*selected));
    return S_OK;
}

HRESULT ClientAccessible::get_accDefaultAction(VARIANT child, BSTR* answer) {
    return read_text(child, answer, [this](Target target) { return default_action(target); });
}

// Only SELFLAG_TAKESELECTION on a child is served; the window itself, any other flags, or a child
// that select refuses give DISP_E_MEMBERNOTFOUND, while an unknown id is E_INVALIDARG.
HRESULT ClientAccessible::accSelect(LONG flags, VARIANT child) {
    if (!window_) return CO_E_OBJNOTCONNECTED;
    const std::optional<Target> chosen = target(child);
    if (!chosen) return E_INVALIDARG;
    if (!*chosen || !(flags & SELFLAG_TAKESELECTION) || !select(**chosen)) return DISP_E_MEMBERNOTFOUND;
    return S_OK;
}

// Answers in screen pixels: a child rect of (10, 4, 30, 20) with the client origin at (200, 100)
// gives left 210, top 104, width 20 and height 16; the window itself uses its whole client rect.
HRESULT ClientAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    if (!window_) return CO_E_OBJNOTCONNECTED;
    const std::optional<Target> located = target(child);
    if (!located) return E_INVALIDARG;
    RECT shown{};
    if (*located) {
        shown = child_rect(**located);
        // A child with no place answers S_OK with all four values left at zero.
        if (::IsRectEmpty(&shown)) return S_OK;
    } else {
        ::GetClientRect(window_, &shown);
    }
    POINT origin{0, 0};
    ::ClientToScreen(window_, &origin);
    *left = origin.x + shown.left;
    *top = origin.y + shown.top;
    *width = shown.right - shown.left;
    *height = shown.bottom - shown.top;
    return S_OK;
}

// No navigation is offered between children or elements.
HRESULT ClientAccessible::accNavigate(LONG, VARIANT, VARIANT* end) {
    if (end) ::VariantInit(end);
    return window_ ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
}

HRESULT ClientAccessible::accHitTest(LONG x, LONG y, VARIANT* answer) {
    if (answer == nullptr) return E_POINTER;
    ::VariantInit(answer);
    if (!window_) return CO_E_OBJNOTCONNECTED;
    POINT point{x, y};
    ::ScreenToClient(window_, &point);
    RECT client{};
    ::GetClientRect(window_, &client);
    // Points outside the client area answer S_FALSE; inside, child_at picks a child or the window
    // itself.
    if (!::PtInRect(&client, point)) return S_FALSE;
    const Target hit = child_at(point);
    set_number(answer, hit ? accessible_child_id(*hit) : CHILDID_SELF);
    return S_OK;
}

HRESULT ClientAccessible::accDoDefaultAction(VARIANT child) {
    if (!window_) return CO_E_OBJNOTCONNECTED;
    const std::optional<Target> acted_on = target(child);
    if (!acted_on) return E_INVALIDARG;
    // Only children have default actions; the window itself, or a child whose do_default_action
    // returns false, gives DISP_E_MEMBERNOTFOUND.
    if (!*acted_on || !do_default_action(**acted_on)) return DISP_E_MEMBERNOTFOUND;
    return S_OK;
}

std::optional<ClientAccessible::Target> ClientAccessible::target(const VARIANT& child) const {
    if (child.vt != VT_I4) return std::nullopt;
    if (child.lVal == CHILDID_SELF) return Target{};
    // Ids are index plus one, with CHILDID_SELF for the window: id 3 is index 2, valid only while
    // child_count is above 2. Any VARIANT type but VT_I4 names nothing.
    const int index = static_cast<int>(child.lVal) - 1;
    if (index < 0 || index >= child_count()) return std::nullopt;
    return Target{index};
}

// Shared order of every text read: check and clear the out pointer, check the connection and the
// id, and only then ask `text`.
HRESULT ClientAccessible::read_text(const VARIANT& child, BSTR* answer,
                                    const std::function<std::wstring(Target)>& text) const {
    if (answer == nullptr) return E_POINTER;
    *answer = nullptr;
    if (!window_) return CO_E_OBJNOTCONNECTED;
    const std::optional<Target> read = target(child);
    if (!read) return E_INVALIDARG;
    return answer_text(text(*read), answer);
}

// The number reads follow the same order; the answer is VT_EMPTY on every failure.
HRESULT ClientAccessible::read_number(const VARIANT& child, VARIANT* answer,
                                      const std::function<LONG(Target)>& number) const {
    if (answer == nullptr) return E_POINTER;
    ::VariantInit(answer);
    if (!window_) return CO_E_OBJNOTCONNECTED;
    const std::optional<Target> read = target(child);
    if (!read) return E_INVALIDARG;
    set_number(answer, number(*read));
    return S_OK;
}

// Disconnecting before the release matters because a reader may still hold references; its later
// calls then get CO_E_OBJNOTCONNECTED instead of reaching a window that is gone.
ClientAccessibility::~ClientAccessibility() {
    if (object_ == nullptr) return;
    object_->disconnect();
    object_->Release();
}

LRESULT ClientAccessibility::answer_request(WPARAM w, LPARAM l) {
    if (static_cast<LONG>(l) != OBJID_CLIENT || !make_) return 0;
    // Made once and reused for every later request, so readers always meet the same object.
    if (object_ == nullptr) object_ = make_();
    return ::LresultFromObject(__uuidof(IAccessible), w, object_);
}

}  // namespace tavilune
