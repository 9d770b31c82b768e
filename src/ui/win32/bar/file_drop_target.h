#pragma once

#include "os/win32/windows_api.h"

#include <ole2.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tavilune {

// What a window does with a drag over it: `hover` marks where the drag's `data`, holding
// `count` files (CF_HDROP, as Explorer and Wine's X11 drops carry them), would land at a point
// of the screen and says whether it would land at all; `leave` takes the marks away; `drop`
// gets the data and the files' paths.
struct FileDropHandlers {
    std::function<bool(POINT screen, const IDataObject* data, std::size_t count)> hover;
    std::function<void()> leave;
    std::function<void(POINT screen, const IDataObject* data, const std::vector<std::wstring>& paths)> drop;
};

// The OLE drop target of a window that takes files, offered as a link (the files stay where
// they are), or as a copy when the source offers no link.
class FileDropTarget final : public IDropTarget {
public:
    explicit FileDropTarget(FileDropHandlers handlers) : handlers_(std::move(handlers)) {}

    // The window is going: no handler is called again.
    void disconnect() { handlers_ = {}; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** answer) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override;

private:
    // The effect a drop at `at` would have, for the files counted on entering.
    DWORD effect_at(POINTL at, DWORD offered) const;

    FileDropHandlers handlers_;
    const IDataObject* data_ = nullptr;  // the drag over the window, while it is
    std::size_t count_ = 0;              // its files
    ULONG references_ = 1;
};

// The paths of the files in `data`, in the drag's order; none when it carries no files.
std::vector<std::wstring> dropped_paths(IDataObject& data);

}  // namespace tavilune
