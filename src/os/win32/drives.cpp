/*
 * Lists, labels and probes Windows drives. drive_caption and drive_readable hold a
 * QuietDriveErrors while they touch a drive, so no system dialog interrupts them.
 * drive_current_folder and root_of map between a drive and a path on it.
 */
#include "os/win32/drives.h"

#include "os/win32/windows_api.h"

#include <cwctype>

namespace tavilune {

namespace {

// Stops the system from asking for a medium while a drive is probed.
class QuietDriveErrors {
public:
    // The destructor puts back the mode that was in force before, so the quiet mode lasts only as
    // long as the object.
    QuietDriveErrors() { ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous_); }
    ~QuietDriveErrors() { ::SetThreadErrorMode(previous_, nullptr); }
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

private:
    DWORD previous_ = 0;
};

bool has_drive_letter(const std::wstring& path) {
    return path.size() >= 2 && path[1] == L':' && std::iswalpha(path[0]);
}

}  // namespace

std::vector<std::wstring> drive_roots() {
    std::vector<std::wstring> roots;
    const DWORD drives = ::GetLogicalDrives();
    // Bit 0 of the mask is A: and bit 25 is Z:; a mask of 0b101 gives "A:\" and "C:\".
    for (int letter = 0; letter < 26; ++letter)
        if (drives & (1u << letter)) roots.push_back({static_cast<wchar_t>(L'A' + letter), L':', L'\\'});
    return roots;
}

std::wstring drive_caption(const std::wstring& root) {
    std::wstring caption = root;
    if (has_drive_letter(root)) caption = {static_cast<wchar_t>(std::towlower(root[0])), L':'};
    // Only fixed drives are asked for their volume information; other drives get the bare letter
    // caption.
    if (::GetDriveTypeW(root.c_str()) != DRIVE_FIXED) return caption;
    const QuietDriveErrors quiet;
    wchar_t label[MAX_PATH + 1]{};
    if (::GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0) && label[0])
        caption += L" [" + std::wstring(label) + L"]";
    return caption;
}

bool drive_readable(const std::wstring& root) {
    const QuietDriveErrors quiet;
    const DWORD attributes = ::GetFileAttributesW(root.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    WIN32_FIND_DATAW entry{};
    HANDLE search = ::FindFirstFileExW((root + L'*').c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    // An empty drive finds nothing and reports ERROR_FILE_NOT_FOUND, which still counts as
    // readable.
    if (search == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
    ::FindClose(search);
    return true;
}

std::wstring drive_current_folder(const std::wstring& root) {
    if (!has_drive_letter(root)) return root;
    // "C:" alone names the drive's current folder.
    const std::wstring drive = root.substr(0, 2);
    wchar_t folder[MAX_PATH + 1]{};
    const DWORD length = ::GetFullPathNameW(drive.c_str(), MAX_PATH + 1, folder, nullptr);
    // Zero means failure, and a larger length means the buffer was too small; both fall back to
    // the root.
    if (length == 0 || length > MAX_PATH) return root;
    return folder;
}

std::wstring root_of(const std::wstring& path) {
    // A lettered path gives its upper-case root without asking the system.
    if (has_drive_letter(path)) return {static_cast<wchar_t>(std::towupper(path[0])), L':', L'\\'};
    wchar_t root[MAX_PATH + 1]{};
    if (!::GetVolumePathNameW(path.c_str(), root, MAX_PATH + 1)) return path;
    return root;
}

}  // namespace tavilune
