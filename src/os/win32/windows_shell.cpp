#include "os/win32/windows_shell.h"

#include "os/win32/system_error_text.h"
#include "os/win32/wide_text.h"
#include "os/win32/windows_api.h"

#include <shellapi.h>

#include <cwctype>

namespace tavilune {

namespace {

// The drive the text's first character names, as a current directory ("D:"), when it is a
// letter: that drive's own current folder, as the system keeps one for each drive.
std::wstring drive_of(const std::wstring& path) {
    const wchar_t first = path.empty() ? L'\0' : path.front();
    if (!((first >= L'a' && first <= L'z') || (first >= L'A' && first <= L'Z'))) return {};
    return std::wstring{static_cast<wchar_t>(std::towupper(path.front())), L':'};
}

}  // namespace

WindowsShell::WindowsShell(DesktopNotices& notices) : notices_(notices) {}

void WindowsShell::beep() { notices_.beep(); }

void WindowsShell::change_directory(const std::string& path) {
    const std::wstring folder = wide_text(path);
    const std::wstring drive = drive_of(folder);
    if (!drive.empty() && ::GetDriveTypeW((drive + L"\\").c_str()) != DRIVE_NO_ROOT_DIR)
        ::SetCurrentDirectoryW(drive.c_str());
    ::SetCurrentDirectoryW(folder.c_str());
}

void WindowsShell::open(const std::string& command, const std::string& argument, const std::string& start_in) {
    const std::wstring file = wide_text(command);
    const std::wstring parameters = wide_text(argument);
    const std::wstring directory = wide_text(start_in);
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof request;
    // The bar tells of a failure itself, in the same words on every desktop.
    request.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    request.hwnd = ::GetDesktopWindow();
    request.lpVerb = L"open";
    request.lpFile = file.c_str();
    request.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    request.lpDirectory = directory.empty() ? nullptr : directory.c_str();
    request.nShow = SW_SHOWNORMAL;
    if (!::ShellExecuteExW(&request)) notices_.cannot_start(command, system_error_text(::GetLastError()));
}

}  // namespace tavilune
