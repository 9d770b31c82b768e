#include "os/win32/windows_shell.h"

#include "os/win32/system_error_text.h"
#include "os/win32/wide_text.h"
#include "os/win32/windows_api.h"

#include <objbase.h>
#include <shellapi.h>

#include <vector>

namespace tavilune {

namespace {

// The drive the text's first character names, as a current directory ("D:"), when it is a
// letter: that drive's own current folder, as the system keeps one for each drive.
std::wstring drive_of(const std::wstring& path) {
    const wchar_t first = path.empty() ? L'\0' : path.front();
    if (!((first >= L'a' && first <= L'z') || (first >= L'A' && first <= L'Z'))) return {};
    const wchar_t upper = first >= L'a' ? static_cast<wchar_t>(first - L'a' + L'A') : first;
    return std::wstring{upper, L':'};
}

std::wstring current_folder() {
    std::vector<wchar_t> folder(32768);
    const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    return length < folder.size() ? std::wstring(folder.data(), length) : std::wstring();
}

// The shell asks for a single-threaded apartment on the thread that calls it.
void initialise_com_on_this_thread() {
    [[maybe_unused]] thread_local const HRESULT initialised =
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
}

}  // namespace

WindowsShell::WindowsShell(DesktopNotices& notices, LaunchThread& launch_thread)
    : notices_(notices), launch_thread_(launch_thread) {}

void WindowsShell::beep() { notices_.beep(); }

void WindowsShell::change_directory(const std::string& path) {
    const std::wstring folder = wide_text(path);
    const std::wstring drive = drive_of(folder);
    if (!drive.empty() && ::GetDriveTypeW((drive + L"\\").c_str()) != DRIVE_NO_ROOT_DIR)
        ::SetCurrentDirectoryW(drive.c_str());
    ::SetCurrentDirectoryW(folder.c_str());
}

void WindowsShell::open(const std::string& command, const std::string& argument, const std::string& start_in) {
    std::wstring directory = wide_text(start_in);
    if (directory.empty()) directory = current_folder();
    launch_thread_.run([command, file = wide_text(command), parameters = wide_text(argument),
                        directory = std::move(directory), &notices = notices_] {
        initialise_com_on_this_thread();
        SHELLEXECUTEINFOW request{};
        request.cbSize = sizeof request;
        // The bar tells of a failure itself, in the same words on every desktop. A thread
        // without a message loop waits for the shell to finish its part.
        request.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
        request.hwnd = ::GetDesktopWindow();
        request.lpVerb = L"open";
        request.lpFile = file.c_str();
        request.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
        request.lpDirectory = directory.empty() ? nullptr : directory.c_str();
        request.nShow = SW_SHOWNORMAL;
        if (!::ShellExecuteExW(&request)) notices.cannot_start(command, system_error_text(::GetLastError()));
    });
}

}  // namespace tavilune
