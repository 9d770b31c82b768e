/*
 * Locates the running program and gathers the facts the choice of settings place needs: whether
 * the program folder carries the installation marker, whether it holds a settings entry, and
 * whether this user may create files there, together with the user's roaming folder and any chosen
 * folder. Every check asks the file system as it is at the time of the call.
 */
#include "os/win32/program_location.h"

#include "core/session/settings_files.h"
#include "os/win32/file_access.h"
#include "os/win32/wide_text.h"
#include "os/win32/windows_api.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <vector>

namespace tavilune {

namespace {

// Whether this user may create files in the folder: the system's own answer, from trying.
bool may_create_files_in(const std::wstring& folder) {
    // The process id in the name keeps two running copies from colliding on one probe.
    const std::wstring probe = folder + L"Tavilune." + std::to_wstring(::GetCurrentProcessId()) + L".probe";
    const HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    // A probe that is already there means creating is allowed and only the name was taken, so the
    // folder counts as writable.
    if (file == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_EXISTS;
    ::CloseHandle(file);
    // Delete-on-close removes the probe as the handle closes.
    return true;
}

}  // namespace

std::string program_file_path() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        // A length equal to the buffer size means the path was cut short, so the buffer doubles
        // and the call repeats.
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // Failure gives an empty path.
        if (length == 0) return {};
        if (length < buffer.size()) return utf8_text(std::wstring_view(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
}

std::string program_folder() { return utf8_text(folder_of(wide_text(program_file_path()))); }

std::string user_settings_folder() {
    wchar_t* roaming = nullptr;
    std::string folder;
    // An empty known-folder path counts as none, leaving the folder empty.
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &roaming)) && roaming[0])
        folder = utf8_text(roaming) + "\\Tavilune\\";
    ::CoTaskMemFree(roaming);
    return folder;
}

SettingsPlaceFacts settings_place_facts(const std::string& program_folder, const std::string& user_folder,
                                        std::optional<std::string> chosen_folder) {
    const std::wstring folder = wide_text(program_folder);
    SettingsPlaceFacts facts;
    facts.program_folder = program_folder;
    // Only a plain file counts as the marker.
    facts.installed = entry_kind(folder + wide_text(installed_marker_name)) == EntryKind::plain_file;
    // Anything at all at that name, even a folder, counts as holding settings.
    facts.program_folder_holds_settings = entry_kind(folder + wide_text(settings_file_name)) != EntryKind::missing;
    facts.program_folder_writable = may_create_files_in(folder);
    facts.user_folder = user_folder;
    facts.chosen_folder = std::move(chosen_folder);
    return facts;
}

}  // namespace tavilune
