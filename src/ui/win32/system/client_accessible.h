#pragma once

#include "os/win32/windows_api.h"

#include <oleacc.h>

#include <functional>
#include <optional>
#include <string>

namespace tavilune {

// A child's id for MSAA: its index from 0, plus one; CHILDID_SELF is the window itself.
constexpr LONG accessible_child_id(int index) { return index + 1; }

// The IAccessible of a window's client area whose children are simple elements, known by
// their child ids alone. The window's thread alone calls it: a reader in another process
// reaches it through COM's marshalling, which hands the call to that thread. Once the window
// goes, the object, which a reader may still hold, answers every call with
// CO_E_OBJNOTCONNECTED.
class ClientAccessible : public IAccessible {
public:
    explicit ClientAccessible(HWND window) : window_(window) {}
    virtual ~ClientAccessible() = default;

    void disconnect() { window_ = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** answer) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** answer) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG, VARIANT, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* answer) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

protected:
    // A child's index from 0, or the window itself when empty.
    using Target = std::optional<int>;

    HWND window() const { return window_; }

    virtual int child_count() const = 0;
    virtual std::wstring name(Target target) const = 0;
    virtual std::wstring description(Target) const { return {}; }
    virtual LONG role(Target target) const = 0;
    virtual LONG state(Target target) const = 0;
    virtual std::wstring default_action(Target) const { return {}; }
    // Does the child's default action; false when it has none.
    virtual bool do_default_action(int child) = 0;
    // The child's place in the client area's device pixels; an empty one for a child with no place.
    virtual RECT child_rect(int child) const = 0;
    // The child at a point of the client area, in device pixels; none for the window itself.
    virtual Target child_at(POINT client) const = 0;
    // The focused child, or the window itself; none when the keyboard is elsewhere.
    virtual std::optional<Target> focus() const = 0;
    // The selected child, for a window whose children are selected; none otherwise.
    virtual std::optional<int> selection() const { return std::nullopt; }
    // Selects the child as a click does; false when the window selects no children.
    virtual bool select(int) { return false; }

private:
    // What `child` names; nothing for an id that names nothing.
    std::optional<Target> target(const VARIANT& child) const;
    HRESULT read_text(const VARIANT& child, BSTR* answer, const std::function<std::wstring(Target)>& text) const;
    HRESULT read_number(const VARIANT& child, VARIANT* answer, const std::function<LONG(Target)>& number) const;

    HWND window_;
    ULONG references_ = 1;
};

// Answers WM_GETOBJECT for a window's client area with an object made on the first request;
// the window holds one reference, and disconnects the object when the answer goes with it.
class ClientAccessibility {
public:
    using Make = std::function<ClientAccessible*()>;

    explicit ClientAccessibility(Make make = {}) : make_(std::move(make)) {}
    ~ClientAccessibility();
    ClientAccessibility(const ClientAccessibility&) = delete;
    ClientAccessibility& operator=(const ClientAccessibility&) = delete;

    void made_by(Make make) { make_ = std::move(make); }
    // WM_GETOBJECT's answer: 0, the system's own object, for anything but the client area or
    // before the window says how its object is made.
    LRESULT answer_request(WPARAM w, LPARAM l);

private:
    Make make_;
    ClientAccessible* object_ = nullptr;
};

}  // namespace tavilune
