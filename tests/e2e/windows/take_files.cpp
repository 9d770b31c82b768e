// A window that takes files dropped on it as Explorer's folder windows do: it copies each
// dropped file into FOLDER and prints, for each copy that is a shortcut, a line of JSON with
// its file name and what it runs. The window is titled "take files" and fills the top-left
// 200 x 200 pixels of the screen; it runs until its input ends.
//     take_files FOLDER
#include "os/win32/shortcut_file.h"
#include "os/win32/wide_text.h"
#include "os/win32/windows_api.h"
#include "messages_until_input_ends.h"

#include <ole2.h>
#include <shellapi.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string json_text(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

class FolderTarget final : public IDropTarget {
public:
    explicit FolderTarget(std::filesystem::path folder) : folder_(std::move(folder)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** answer) override {
        if (id == __uuidof(IUnknown) || id == __uuidof(IDropTarget)) {
            *answer = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *answer = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // As a folder does: a copy when the source allows one, nothing otherwise.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override {
        *effect &= DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
        *effect &= DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        *effect &= DROPEFFECT_COPY;
        FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (*effect == DROPEFFECT_NONE || FAILED(data->GetData(&format, &medium))) {
            std::puts("{\"refused\": true}");
            std::fflush(stdout);
            *effect = DROPEFFECT_NONE;
            return S_OK;
        }
        const auto drop = static_cast<HDROP>(::GlobalLock(medium.hGlobal));
        const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            wchar_t path[MAX_PATH + 1]{};
            ::DragQueryFileW(drop, i, path, MAX_PATH + 1);
            const std::filesystem::path copy = folder_ / std::filesystem::path(path).filename();
            const bool copied = ::CopyFileW(path, copy.c_str(), FALSE) != FALSE;
            const auto fields = copied ? tavilune::read_shortcut(copy) : std::nullopt;
            std::string line = "{\"file\": " + json_text(tavilune::utf8_text(copy.filename().wstring()));
            if (fields)
                line += ", \"target\": " + json_text(fields->target) + ", \"arguments\": " + json_text(fields->arguments) +
                        ", \"working_folder\": " + json_text(fields->working_folder) + ", \"icon_file\": " +
                        json_text(fields->icon_file) + ", \"icon_number\": " + std::to_string(fields->icon_number);
            std::puts((line + "}").c_str());
        }
        std::fflush(stdout);
        ::GlobalUnlock(medium.hGlobal);
        ::ReleaseStgMedium(&medium);
        return S_OK;
    }

private:
    std::filesystem::path folder_;
};

}  // namespace

int wmain(int count, wchar_t** arguments) {
    if (count != 2) return 2;
    ::OleInitialize(nullptr);
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"take files", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 200,
                                          200, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    FolderTarget target(arguments[1]);
    if (window == nullptr || FAILED(::RegisterDragDrop(window, &target))) {
        std::puts("no drop target");
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    dispatch_messages_until_input_ends();
    ::RevokeDragDrop(window);
    ::OleUninitialize();
    return 0;
}
