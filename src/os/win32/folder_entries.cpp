/*
 * Lists a folder's subfolders or files through one shared search that drops hidden, system and dot
 * entries and sorts the rest ordinally without regard to case. The two public functions differ
 * only in the entry type they keep and in whether a caller's predicate further filters file names.
 */
#include "os/win32/folder_entries.h"

#include "os/win32/windows_api.h"

#include <algorithm>

namespace tavilune {

namespace {

enum class EntryType { folder, file };

bool is_dot_entry(std::wstring_view name) { return name == L"." || name == L".."; }

std::vector<std::wstring> entries(const std::wstring& folder, EntryType type,
                                  const std::function<bool(std::wstring_view)>& wanted) {
    std::vector<std::wstring> names;
    std::wstring pattern = folder;
    // A separator is added only when missing, so "C:\x" and "C:\x\" both search "C:\x\*"; an empty
    // folder searches "*".
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW entry{};
    // Large fetches: a folder of thousands of files takes few trips to the file system.
    HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                       type == EntryType::folder ? FindExSearchLimitToDirectories : FindExSearchNameMatch,
                                       nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const DWORD attributes = entry.dwFileAttributes;
        // Hidden and system entries go before the type test, for folders and files alike.
        if (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
        const bool is_folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Limiting the search to directories is only a hint to the file system, so the type is
        // checked again here; a file search skips folders the same way.
        if (is_folder != (type == EntryType::folder) || is_dot_entry(entry.cFileName)) continue;
        // An empty predicate keeps every file.
        if (wanted && !wanted(entry.cFileName)) continue;
        names.emplace_back(entry.cFileName);
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    // CompareStringOrdinal with TRUE ignores case, so "b" sorts after "A".
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                      TRUE) == CSTR_LESS_THAN;
    });
    return names;
}

}  // namespace

std::vector<std::wstring> subfolder_names(const std::wstring& folder) { return entries(folder, EntryType::folder, {}); }

std::vector<std::wstring> file_names(const std::wstring& folder, const std::function<bool(std::wstring_view)>& wanted) {
    return entries(folder, EntryType::file, wanted);
}

}  // namespace tavilune
