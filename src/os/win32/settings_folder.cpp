/*
 * Makes a folder and its missing parents by recursion, parent first; a folder that
 * CreateDirectoryW reports as already existing counts as made.
 */
#include "os/win32/settings_folder.h"

#include "os/win32/file_access.h"
#include "os/win32/windows_api.h"

namespace tavilune {

bool make_settings_folder(const std::wstring& folder) {
    std::wstring path = folder;
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    // A drive such as "C:" ends the recursion as there; a path of separators only gives false.
    if (path.empty() || path.back() == L':') return !path.empty();
    if (entry_kind(path) == EntryKind::folder) return true;
    const std::wstring parent = folder_of(path);
    if (!parent.empty() && parent != path && !make_settings_folder(parent)) return false;
    return ::CreateDirectoryW(path.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace tavilune
