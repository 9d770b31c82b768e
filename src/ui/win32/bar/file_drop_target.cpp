/*
 * The bar's drop target, which leaves every decision to its handlers. hover says whether a point
 * takes the drag, leave ends any hover display, and drop gets the point, the data and its file
 * paths. DragEnter keeps the data and its path count, so each hover call during DragOver reuses
 * them; Drop and DragLeave clear both.
 */
#include "ui/win32/bar/file_drop_target.h"

#include <shellapi.h>

namespace tavilune {

HRESULT FileDropTarget::QueryInterface(REFIID id, void** answer) {
    if (answer == nullptr) return E_POINTER;
    if (id == __uuidof(IUnknown) || id == __uuidof(IDropTarget)) {
        *answer = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *answer = nullptr;
    return E_NOINTERFACE;
}

ULONG FileDropTarget::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT FileDropTarget::DragEnter(IDataObject* data, DWORD, POINTL at, DWORD* effect) {
    if (effect == nullptr) return E_INVALIDARG;
    data_ = data;
    // The paths are counted once per drag, not on every move.
    count_ = data ? dropped_paths(*data).size() : 0;
    *effect = effect_at(at, *effect);
    return S_OK;
}

HRESULT FileDropTarget::DragOver(DWORD, POINTL at, DWORD* effect) {
    if (effect == nullptr) return E_INVALIDARG;
    *effect = effect_at(at, *effect);
    return S_OK;
}

HRESULT FileDropTarget::DragLeave() {
    data_ = nullptr;
    count_ = 0;
    if (handlers_.leave) handlers_.leave();
    return S_OK;
}

HRESULT FileDropTarget::Drop(IDataObject* data, DWORD, POINTL at, DWORD* effect) {
    if (effect == nullptr) return E_INVALIDARG;
    *effect = effect_at(at, *effect);
    data_ = nullptr;
    count_ = 0;
    // leave runs before drop, so any hover display ends before the drop is handled.
    if (handlers_.leave) handlers_.leave();
    if (*effect != DROPEFFECT_NONE && data && handlers_.drop)
        handlers_.drop(POINT{at.x, at.y}, data, dropped_paths(*data));
    return S_OK;
}

DWORD FileDropTarget::effect_at(POINTL at, DWORD offered) const {
    // No hover handler, or a refusal, gives no effect; link is preferred over copy when the source
    // offers both.
    if (!handlers_.hover || !handlers_.hover(POINT{at.x, at.y}, data_, count_)) return DROPEFFECT_NONE;
    if (offered & DROPEFFECT_LINK) return DROPEFFECT_LINK;
    if (offered & DROPEFFECT_COPY) return DROPEFFECT_COPY;
    return DROPEFFECT_NONE;
}

std::vector<std::wstring> dropped_paths(IDataObject& data) {
    std::vector<std::wstring> paths;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    // Data without CF_HDROP gives an empty list.
    if (FAILED(data.GetData(&format, &medium))) return paths;
    if (const auto drop = static_cast<HDROP>(::GlobalLock(medium.hGlobal))) {
        // The index 0xFFFFFFFF asks for the number of files.
        const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
            std::wstring path(length + 1, L'\0');
            // The length excludes the terminator; resizing to the copied count drops it again.
            path.resize(::DragQueryFileW(drop, i, path.data(), length + 1));
            if (!path.empty()) paths.push_back(std::move(path));
        }
        ::GlobalUnlock(medium.hGlobal);
    }
    ::ReleaseStgMedium(&medium);
    return paths;
}

}  // namespace tavilune
