#pragma once

#include "core/model/slot_table.h"
#include "os/win32/windows_api.h"

#include <ole2.h>

#include <string>

namespace tavilune {

// A button carried off the bar through the system's drag and drop. The bar knows its own
// data by its pointer; other programs get a shortcut file to what the button runs, to copy
// (Explorer and the desktop make it theirs), never to move or to link to. The drag follows
// the left button; Escape gives it up, with the button still held.
class CarriedButton final : public IDataObject, public IDropSource {
public:
    // The drag until it ends: whether it was dropped, and whether Escape gave it up.
    struct Outcome {
        bool dropped = false;
        bool escaped = false;
    };
    // Runs the drag; `carried` names its data while it runs, for the bar's own drop target
    // to know it. `shortcut` is the shortcut file offered to other programs; none when empty.
    static Outcome carry(const IDataObject*& carried, const std::wstring& shortcut);

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** answer) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override;

    // IDropSource
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape_pressed, DWORD keys) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

    // IDataObject: the shortcut file as CF_HDROP.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    explicit CarriedButton(std::wstring shortcut) : shortcut_(std::move(shortcut)) {}

    std::wstring shortcut_;
    bool escaped_ = false;
    ULONG references_ = 1;
};

// Writes the shortcut offered for the carried button of `column`, named after the button, in
// the user's temporary folder; its path, or empty when it cannot be written.
std::wstring write_carried_shortcut(const Slot& slot, int column);

}  // namespace tavilune
