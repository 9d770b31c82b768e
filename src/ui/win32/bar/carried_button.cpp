#include "ui/win32/bar/carried_button.h"

#include <shlobj.h>

namespace tavilune {

CarriedButton::Outcome CarriedButton::carry(const IDataObject*& carried) {
    auto* button = new CarriedButton;
    IDataObject* data = button;
    carried = data;
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT done = ::DoDragDrop(data, button, DROPEFFECT_COPY | DROPEFFECT_LINK, &effect);
    const Outcome outcome{done == DRAGDROP_S_DROP && effect != DROPEFFECT_NONE, button->escaped_};
    carried = nullptr;
    button->Release();
    return outcome;
}

HRESULT CarriedButton::QueryInterface(REFIID id, void** answer) {
    if (answer == nullptr) return E_POINTER;
    if (id == __uuidof(IUnknown) || id == __uuidof(IDataObject)) {
        *answer = static_cast<IDataObject*>(this);
    } else if (id == __uuidof(IDropSource)) {
        *answer = static_cast<IDropSource*>(this);
    } else {
        *answer = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG CarriedButton::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT CarriedButton::QueryContinueDrag(BOOL escape_pressed, DWORD keys) {
    if (escape_pressed) {
        escaped_ = true;
        return DRAGDROP_S_CANCEL;
    }
    return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
}

HRESULT CarriedButton::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
    if (out) out->ptd = nullptr;
    return E_NOTIMPL;
}

HRESULT CarriedButton::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
    if (formats == nullptr) return E_POINTER;
    if (direction != DATADIR_GET) {
        *formats = nullptr;
        return E_NOTIMPL;
    }
    return ::SHCreateStdEnumFmtEtc(0, nullptr, formats);
}

}  // namespace tavilune
