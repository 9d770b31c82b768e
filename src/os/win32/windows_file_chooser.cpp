/*
 * Shows GetOpenFileNameW over the owner window and returns the chosen path in UTF-8, or nothing
 * when the dialog is cancelled or fails. Filters are packed into the null-separated list the
 * dialog reads, and the first filter is preselected.
 */
#include "os/win32/windows_file_chooser.h"

#include "os/win32/wide_text.h"

#include <commdlg.h>

namespace tavilune {

namespace {

// Room for the longest path the system takes.
constexpr std::size_t file_name_capacity = 32768;

// "description\0pattern;pattern\0...\0\0", as the chooser takes its filters.
std::wstring filter_list(const std::vector<FileFilter>& filters) {
    std::wstring list;
    for (const FileFilter& filter : filters) {
        list += wide_text(filter.description);
        // The nulls are appended as characters, so the string keeps them: a filter "Icons" with
        // "*.ico" and "*.exe" becomes "Icons\0*.ico;*.exe\0\0".
        list += L'\0';
        for (std::size_t i = 0; i < filter.patterns.size(); ++i) {
            if (i > 0) list += L';';
            list += wide_text(filter.patterns[i]);
        }
        list += L'\0';
    }
    list += L'\0';
    return list;
}

}  // namespace

std::optional<std::string> WindowsFileChooser::choose_file(const std::string& title,
                                                           const std::vector<FileFilter>& filters,
                                                           const std::string& start_folder) {
    const std::wstring wide_title = wide_text(title);
    const std::wstring filter = filter_list(filters);
    const std::wstring folder = wide_text(start_folder);
    // The buffer starts as all nulls, so the dialog opens with no file name.
    std::wstring file(file_name_capacity, L'\0');

    OPENFILENAMEW chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = owner_;
    chooser.lpstrFilter = filter.c_str();
    chooser.nFilterIndex = 1;
    chooser.lpstrFile = file.data();
    chooser.nMaxFile = static_cast<DWORD>(file.size());
    chooser.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    chooser.lpstrTitle = wide_title.c_str();
    chooser.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (!::GetOpenFileNameW(&chooser)) return std::nullopt;
    // The dialog writes a null-ended path into the fixed buffer, so the string is cut at the first
    // null.
    file.resize(file.find(L'\0'));
    return utf8_text(file);
}

}  // namespace tavilune
