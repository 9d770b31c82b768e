/*
 * Keeps one bar running per settings folder. A folder is reduced to a numeric key by hashing its
 * resolved, lowercased path, so different spellings of one folder agree. claim creates a named
 * mutex from that key; when the mutex already exists, it finds the earlier bar's window by its
 * class and by a window property holding the same key, brings it forward and posts it the raise
 * message. That search finds a bar only if mark_window has stamped the property on its window.
 */
#include "os/win32/instance_guard.h"

#include "os/win32/system_error_text.h"
#include "os/win32/wide_text.h"

#include <cwchar>
#include <vector>

namespace tavilune {

namespace {

constexpr const wchar_t* key_property = L"Tavilune.SettingsFolder";

std::wstring full_path(const std::wstring& path) {
    // Called with no buffer, it returns the size needed, counting the terminator.
    const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    // On success the length excludes the terminator and is less than needed; any other result
    // empties the string, and the input path is kept.
    full.resize(length < needed ? length : 0);
    return full.empty() ? path : full;
}

// The path the file system itself gives an existing folder, links and short names resolved.
std::wstring final_path(const std::wstring& folder) {
    const HANDLE handle = ::CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // A folder that cannot be opened, or does not exist yet, keeps the path as given, so its key
    // still comes from its full path.
    if (handle == INVALID_HANDLE_VALUE) return folder;
    std::vector<wchar_t> buffer(32768);
    const DWORD length = ::GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    ::CloseHandle(handle);
    // Zero means failure, and a length not under the buffer size is the size a longer path would
    // need.
    if (length == 0 || length >= buffer.size()) return folder;
    return std::wstring(buffer.data(), length);
}

}  // namespace

std::uintptr_t settings_folder_key(const std::wstring& folder) {
    std::wstring path = final_path(full_path(folder));
    while (path.size() > 1 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    // Lowercasing makes paths that differ only in case give one key.
    if (!path.empty()) ::CharLowerBuffW(path.data(), static_cast<DWORD>(path.size()));
    // FNV-1a over the UTF-16 code units.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const wchar_t c : path) {
        hash ^= static_cast<std::uint16_t>(c);
        hash *= 0x100000001b3ull;
    }
    // On a 32-bit build the cast keeps only the hash's low 32 bits.
    return static_cast<std::uintptr_t>(hash);
}

WindowsInstanceGuard::WindowsInstanceGuard(const std::string& settings_folder)
    : key_(settings_folder_key(wide_text(settings_folder))) {}

WindowsInstanceGuard::~WindowsInstanceGuard() {
    if (mutex_) ::CloseHandle(mutex_);
}

UINT WindowsInstanceGuard::raise_message() { return ::RegisterWindowMessageW(L"Tavilune.Raise"); }

void WindowsInstanceGuard::mark_window(HWND bar) const {
    ::SetPropW(bar, key_property, reinterpret_cast<HANDLE>(key_));
}

ClaimOutcome WindowsInstanceGuard::claim() {
    wchar_t name[64];
    // The key as 16 hex digits; the Local namespace limits the mutex to this session.
    std::swprintf(name, 64, L"Local\\Tavilune.%016llx", static_cast<unsigned long long>(key_));
    mutex_ = ::CreateMutexW(nullptr, FALSE, name);
    // Read at once, because ERROR_ALREADY_EXISTS comes with a valid handle when another process
    // made the mutex first.
    const DWORD error = ::GetLastError();
    // Without a mutex no other bar can be ruled out, so the claim is refused rather than first.
    if (!mutex_) return {InstanceClaim::refused, "no other bar can be ruled out: " + system_error_text(error)};
    // The handle stays in mutex_ until the destructor, so the claim lasts as long as this guard.
    if (error != ERROR_ALREADY_EXISTS) return {InstanceClaim::first, {}};
    ::CloseHandle(mutex_);
    // A second bar keeps no handle to the mutex.
    mutex_ = nullptr;

    struct Search {
        std::uintptr_t key;
        HWND found = nullptr;
    } search{key_};
    ::EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(parameter);
            wchar_t class_name[64] = {};
            ::GetClassNameW(window, class_name, 64);
            // A window matches only when both its class and its stored key agree; any other window
            // lets the enumeration go on.
            if (std::wcscmp(class_name, bar_window_class) != 0 ||
                reinterpret_cast<std::uintptr_t>(::GetPropW(window, key_property)) != search.key)
                return TRUE;
            search.found = window;
            // Returning FALSE stops EnumWindows at the first match.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    // A bar that has not shown its window yet is at the front anyway.
    if (search.found) {
        // The other bar's process is allowed to take the foreground before the focus change, and
        // the posted message lets that bar act on being raised itself.
        DWORD process = 0;
        ::GetWindowThreadProcessId(search.found, &process);
        ::AllowSetForegroundWindow(process);
        ::SetForegroundWindow(search.found);
        ::PostMessageW(search.found, raise_message(), 0, 0);
    }
    // Second whether or not a window was found.
    return {InstanceClaim::second, {}};
}

}  // namespace tavilune
