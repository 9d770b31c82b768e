#pragma once

#include "os/win32/windows_api.h"

#include <ole2.h>

namespace tavilune {

// A button carried off the bar through the system's drag and drop: the data is the bar's own,
// which only the bar takes (it knows it by its pointer), and the drag follows the left button.
// Escape gives the drag up, with the button still held.
class CarriedButton final : public IDataObject, public IDropSource {
public:
    // The drag until it ends: whether it was dropped, and whether Escape gave it up.
    struct Outcome {
        bool dropped = false;
        bool escaped = false;
    };
    // Runs the drag; `carried` names its data while it runs, for the bar's own drop target
    // to know it.
    static Outcome carry(const IDataObject*& carried);

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** answer) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override;

    // IDropSource
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape_pressed, DWORD keys) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

    // IDataObject: no format another program could take.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override { return DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    CarriedButton() = default;

    bool escaped_ = false;
    ULONG references_ = 1;
};

}  // namespace tavilune
