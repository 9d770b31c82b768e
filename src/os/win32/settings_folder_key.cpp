#include "os/win32/settings_folder_key.h"

#include "core/session/instance_key.h"
#include "os/win32/file_access.h"
#include "os/win32/windows_lower_case.h"
#include "os/win32/wide_text.h"
#include "os/win32/windows_api.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tavilune {

namespace {

const PathRules windows_paths{"\\/", windows_lower_case};

// Absolute, with '\' only and no "." or ".." names.
std::wstring full_path(const std::wstring& path) {
    const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    full.resize(length < needed ? length : 0);
    return full.empty() ? path : full;
}

// The system's own path of an existing entry, links and short names resolved, without the
// "\\?\" or "\\?\UNC\" that GetFinalPathNameByHandleW puts in front; nothing when it is not there.
std::optional<std::wstring> final_path(const std::wstring& path) {
    const HANDLE handle = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<wchar_t> buffer(32768);
    const DWORD length = ::GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    ::CloseHandle(handle);
    if (length == 0 || length >= buffer.size()) return std::nullopt;
    const std::wstring_view found(buffer.data(), length);
    if (found.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + std::wstring(found.substr(8));
    if (found.starts_with(L"\\\\?\\")) return std::wstring(found.substr(4));
    return std::wstring(found);
}

// The path with its deepest existing part resolved and the rest as named.
std::wstring resolved_path(const std::wstring& folder) {
    const std::wstring full = full_path(folder);
    // `end` steps back from name to name: npos + 1 is 0 when none is left. The separator
    // between the parts may come twice; the key takes it once.
    for (std::size_t end = full.size(); end > 0; end = end > 1 ? full.find_last_of(L'\\', end - 2) + 1 : 0)
        if (const auto resolved = final_path(full.substr(0, end))) return *resolved + L"\\" + full.substr(end);
    return full;
}

}  // namespace

std::uint64_t settings_folder_key(const std::string& folder) {
    return instance_key(utf8_text(resolved_path(wide_text(folder))), windows_paths);
}

}  // namespace tavilune
