/*
 * Gathers Start-menu applications by walking the user's and all users' Programs folders
 * recursively, reading each .lnk file and keeping those that offers_shortcut_target accepts, each
 * named by its file stem. Both folders feed one vector, so a shortcut present in each appears
 * twice.
 */
#include "os/win32/start_menu_applications.h"

#include "core/dialogs/shortcut_applications.h"
#include "os/win32/shortcut_file.h"
#include "os/win32/wide_text.h"
#include "os/win32/windows_api.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <cwctype>
#include <filesystem>
#include <optional>

namespace tavilune {

namespace {

std::optional<std::filesystem::path> known_folder(const KNOWNFOLDERID& id) {
    wchar_t* path = nullptr;
    std::optional<std::filesystem::path> folder;
    // The path is freed whether or not the call succeeded; CoTaskMemFree accepts null.
    if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) folder = std::filesystem::path(path);
    ::CoTaskMemFree(path);
    return folder;
}

bool is_shortcut_file(const std::filesystem::path& path) {
    std::wstring extension = path.extension().wstring();
    // The extension is lowered first, so "App.LNK" counts as a shortcut.
    for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(c));
    return extension == L".lnk";
}

void add_shortcuts_under(const std::filesystem::path& folder, std::vector<StartMenuApplication>& applications) {
    std::error_code error;
    // The error_code overloads make an unreadable folder end the walk quietly instead of throwing;
    // an error at any step stops the rest of that folder.
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!is_shortcut_file(entry->path()) || !entry->is_regular_file(error)) continue;
        const std::optional<ShortcutFields> shortcut = read_shortcut(entry->path());
        if (!shortcut || !offers_shortcut_target(shortcut->target)) continue;
        applications.push_back({utf8_text(entry->path().stem().wstring()), *shortcut});
    }
}

}  // namespace

std::vector<StartMenuApplication> start_menu_applications() {
    std::vector<StartMenuApplication> applications;
    for (const KNOWNFOLDERID* id : {&FOLDERID_Programs, &FOLDERID_CommonPrograms})
        if (const auto folder = known_folder(*id)) add_shortcuts_under(*folder, applications);
    return applications;
}

}  // namespace tavilune
