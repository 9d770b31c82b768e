/*
 * Serves the core's Storage port for one folder: each name is joined onto the folder's UTF-8 path,
 * widened, and handed to the Win32 file helpers. Reads and whole-file replacement go through
 * read_plain_file and replace_file, while copy, rename and remove map to single calls that carry
 * the system's error text in FileOutcome.
 */
#include "os/win32/folder_storage.h"

#include "os/win32/file_access.h"
#include "os/win32/replace_file.h"
#include "os/win32/settings_folder.h"
#include "os/win32/system_error_text.h"
#include "os/win32/wide_text.h"
#include "os/win32/windows_api.h"

#include <utility>

namespace tavilune {

WindowsFolderStorage::WindowsFolderStorage(std::string folder) : folder_(std::move(folder)) {}

// Plain concatenation, so the folder must already end in a separator: "C:\s\" and "a.ini" give
// "C:\s\a.ini".
std::string WindowsFolderStorage::path_of(const std::string& name) const { return folder_ + name; }

std::wstring WindowsFolderStorage::wide_path_of(const std::string& name) const { return wide_text(path_of(name)); }

FileContents WindowsFolderStorage::read(const std::string& name, std::size_t limit) {
    return read_plain_file(wide_path_of(name), limit);
}

FileOutcome WindowsFolderStorage::replace(const std::string& name, std::string_view contents, const std::string& like) {
    // The settings folder of an installed program is made on its first write.
    if (!make_settings_folder(wide_text(folder_))) return {false, system_error_text(::GetLastError())};
    // An empty like becomes an empty wide path, which replace_file's access list reads as nothing
    // to give.
    return replace_file(wide_path_of(name), contents, like.empty() ? std::wstring() : wide_path_of(like));
}

FileOutcome WindowsFolderStorage::copy(const std::string& from, const std::string& to) {
    return copy_file_replacing(wide_path_of(from), wide_path_of(to));
}

FileOutcome WindowsFolderStorage::rename(const std::string& from, const std::string& to) {
    // An existing target is replaced, and write-through makes the move reach the disk before the
    // call returns.
    if (!::MoveFileExW(wide_path_of(from).c_str(), wide_path_of(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {false, system_error_text(::GetLastError())};
    return {true, {}};
}

FileOutcome WindowsFolderStorage::remove(const std::string& name) {
    if (!::DeleteFileW(wide_path_of(name).c_str())) {
        const DWORD error = ::GetLastError();
        // Removing a name that is already gone counts as done.
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return {false, system_error_text(error)};
    }
    return {true, {}};
}

void WindowsFolderStorage::remove_leftovers(const std::vector<std::string>& names) {
    // Stray temporaries left by interrupted replacements are cleared for each name; no failure is
    // reported.
    for (const std::string& name : names) remove_leftover_temporaries(wide_path_of(name));
}

}  // namespace tavilune
