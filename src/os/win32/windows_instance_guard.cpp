#include "os/win32/windows_instance_guard.h"

#include "core/session/instance_key.h"
#include "os/win32/settings_folder_key.h"
#include "os/win32/system_error_text.h"
#include "os/win32/wide_text.h"

#include <cwchar>

namespace tavilune {

namespace {

constexpr const wchar_t* key_property = L"Tavilune.SettingsFolder";

}  // namespace

WindowsInstanceGuard::WindowsInstanceGuard(const std::string& settings_folder)
    : key_(settings_folder_key(settings_folder)) {}

WindowsInstanceGuard::~WindowsInstanceGuard() {
    if (mutex_) ::CloseHandle(mutex_);
}

UINT WindowsInstanceGuard::raise_message() { return ::RegisterWindowMessageW(L"Tavilune.Raise"); }

void WindowsInstanceGuard::mark_window(HWND bar) const {
    ::SetPropW(bar, key_property, reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(key_)));
}

ClaimOutcome WindowsInstanceGuard::claim() {
    const std::wstring name = wide_text("Local\\Tavilune." + key_text(key_));
    mutex_ = ::CreateMutexW(nullptr, FALSE, name.c_str());
    const DWORD error = ::GetLastError();
    if (!mutex_) return {InstanceClaim::refused, "no other bar can be ruled out: " + system_error_text(error)};
    if (error != ERROR_ALREADY_EXISTS) return {InstanceClaim::first, {}};
    ::CloseHandle(mutex_);
    mutex_ = nullptr;

    struct Search {
        std::uintptr_t key;
        HWND found = nullptr;
    } search{static_cast<std::uintptr_t>(key_)};
    ::EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(parameter);
            wchar_t class_name[64] = {};
            ::GetClassNameW(window, class_name, 64);
            if (std::wcscmp(class_name, bar_window_class) != 0 ||
                reinterpret_cast<std::uintptr_t>(::GetPropW(window, key_property)) != search.key)
                return TRUE;
            search.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    // A bar that has not shown its window yet comes to the front anyway. This start, begun by
    // the user, may hand the foreground on: the bar takes it itself, and learns which window
    // had the keyboard, for Escape to give it back.
    if (search.found) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(search.found, &process);
        ::AllowSetForegroundWindow(process);
        ::PostMessageW(search.found, raise_message(), reinterpret_cast<WPARAM>(::GetForegroundWindow()), 0);
    }
    return {InstanceClaim::second, {}};
}

}  // namespace tavilune
