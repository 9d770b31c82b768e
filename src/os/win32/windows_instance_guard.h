#pragma once

#include "core/ports/instance_guard.h"
#include "os/win32/windows_api.h"

#include <cstdint>
#include <string>

namespace tavilune {

// The bar window's class, by which a later start finds the running bar.
inline constexpr const wchar_t* bar_window_class = L"Tavilune.Bar";

// One bar per settings folder: a named mutex named after the folder's key
// (settings_folder_key). The first start holds it for as long as it runs and marks its bar
// window with the same key; a later start for the same folder finds that window, has it come
// to the front and ends.
class WindowsInstanceGuard final : public InstanceGuard {
public:
    // `settings_folder` is UTF-8.
    explicit WindowsInstanceGuard(const std::string& settings_folder);
    ~WindowsInstanceGuard() override;
    WindowsInstanceGuard(const WindowsInstanceGuard&) = delete;
    WindowsInstanceGuard& operator=(const WindowsInstanceGuard&) = delete;

    ClaimOutcome claim() override;

    // The first start's bar, for later starts to find.
    void mark_window(HWND bar) const;

    // The message a later start posts to the bar it found, which then comes to the front with
    // the keyboard; its wParam is the window that had the keyboard until then.
    static UINT raise_message();

private:
    std::uint64_t key_;
    HANDLE mutex_ = nullptr;
};

}  // namespace tavilune
