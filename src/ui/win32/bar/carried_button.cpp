/*
 * Runs one drag of a bar button through the system's drag and drop, with a single object acting as
 * both the data and the drop source. carry publishes that object in the caller's pointer while
 * DoDragDrop runs, then clears the pointer and drops its own reference. The data is one shortcut
 * path as a CF_HDROP list, offered only when write_carried_shortcut has written the file
 * beforehand; with an empty path no format is offered at all.
 */
#include "ui/win32/bar/carried_button.h"

#include "core/bar/accessible_model.h"
#include "core/dialogs/shortcut_applications.h"
#include "os/win32/settings_folder.h"
#include "os/win32/shortcut_file.h"
#include "os/win32/wide_text.h"

#include <shlobj.h>

namespace tavilune {

namespace {

// The one format this data offers; lindex -1 asks for the whole content.
FORMATETC file_list_format() { return FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

// The temporary folder's subfolder of the shortcuts, and the name of one whose button's name
// leaves nothing.
constexpr const char* program_name = "Tavilune";

bool is_file_list(const FORMATETC* format) {
    // The medium is tested as a bit, so a request that allows several media, HGLOBAL among them,
    // still matches.
    return format && format->cfFormat == CF_HDROP && format->dwAspect == DVASPECT_CONTENT &&
           (format->tymed & TYMED_HGLOBAL);
}

}  // namespace

CarriedButton::Outcome CarriedButton::carry(const IDataObject*& carried, const std::wstring& shortcut) {
    // The object is born with one reference, which carry holds; DoDragDrop and any target take
    // their own.
    auto* button = new CarriedButton(shortcut);
    IDataObject* data = button;
    carried = data;
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT done = ::DoDragDrop(data, button, DROPEFFECT_COPY, &effect);
    // A target that refused leaves the effect at none, which counts as not dropped. escaped_ is
    // read here, before Release can delete the object.
    const Outcome outcome{done == DRAGDROP_S_DROP && effect != DROPEFFECT_NONE, button->escaped_};
    // Cleared before the release, so the bar never names a freed object.
    carried = nullptr;
    button->Release();
    return outcome;
}

HRESULT CarriedButton::QueryInterface(REFIID id, void** answer) {
    if (answer == nullptr) return E_POINTER;
    // IUnknown answers through the IDataObject base, so every query for it gives the same pointer.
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
    // Only the left button keeps the drag going; releasing it drops.
    return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
}

HRESULT CarriedButton::QueryGetData(FORMATETC* format) {
    return !shortcut_.empty() && is_file_list(format) ? S_OK : DV_E_FORMATETC;
}

// A DROPFILES header, then the one path and the empty one that ends the list.
HRESULT CarriedButton::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (medium == nullptr) return E_INVALIDARG;
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    // Two extra characters: the path's terminator and the empty path that ends the list. A path of
    // 10 characters takes sizeof(DROPFILES) + 24 bytes. GMEM_ZEROINIT writes both zeros, since
    // copy writes no terminator.
    const std::size_t size = sizeof(DROPFILES) + (shortcut_.size() + 2) * sizeof(wchar_t);
    const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (memory == nullptr) return E_OUTOFMEMORY;
    auto* files = static_cast<DROPFILES*>(::GlobalLock(memory));
    if (files == nullptr) {
        ::GlobalFree(memory);
        return E_OUTOFMEMORY;
    }
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    auto* paths = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(files) + sizeof(DROPFILES));
    shortcut_.copy(paths, shortcut_.size());
    ::GlobalUnlock(memory);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    // No release object, so the receiver frees the memory itself through ReleaseStgMedium.
    medium->pUnkForRelease = nullptr;
    return S_OK;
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
    FORMATETC offered = file_list_format();
    // An empty shortcut enumerates no formats, matching QueryGetData.
    return ::SHCreateStdEnumFmtEtc(shortcut_.empty() ? 0 : 1, &offered, formats);
}

std::wstring write_carried_shortcut(const Slot& slot, int column) {
    wchar_t temporary[MAX_PATH + 1]{};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, temporary);
    // GetTempPathW returns the length it needs when the buffer is too small, so any length above
    // MAX_PATH is a failure too.
    if (length == 0 || length > MAX_PATH) return {};
    // The temporary path already ends in a backslash.
    const std::wstring folder = std::wstring(temporary, length) + wide_text(program_name);
    if (!make_settings_folder(folder)) return {};
    const std::wstring path =
        folder + L"\\" + wide_text(shortcut_file_name(button_name(slot, column), program_name));
    return write_shortcut(path, shortcut_of_slot(slot)) ? path : std::wstring();
}

}  // namespace tavilune
