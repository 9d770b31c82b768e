// What the Windows bar's end-to-end tests launch: appends to "launched.txt" beside itself the
// folder it was started in and, unchanged, the parameters of its command line (all that
// follows the program's own name and one blank), one line each, in UTF-8, then ends.
#include "os/win32/wide_text.h"
#include "os/win32/windows_api.h"

#include <string>

namespace {

// The command line after the program's name, quoted or not, and the blank that follows it.
std::wstring parameters_of(std::wstring_view line) {
    std::size_t end = 0;
    if (!line.empty() && line.front() == L'"') {
        end = line.find(L'"', 1);
        end = end == std::wstring_view::npos ? line.size() : end + 1;
    } else {
        end = line.find_first_of(L" \t");
        if (end == std::wstring_view::npos) end = line.size();
    }
    if (end < line.size()) ++end;
    return std::wstring(line.substr(end));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    std::wstring folder(32768, L'\0');
    folder.resize(::GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
    std::wstring own(32768, L'\0');
    own.resize(::GetModuleFileNameW(nullptr, own.data(), static_cast<DWORD>(own.size())));
    const std::wstring record = own.substr(0, own.find_last_of(L'\\') + 1) + L"launched.txt";
    const std::string text =
        tavilune::utf8_text(folder) + "\n" + tavilune::utf8_text(parameters_of(::GetCommandLineW())) + "\n";
    const HANDLE file = ::CreateFileW(record.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const bool done = ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(file);
    return done && written == text.size() ? 0 : 1;
}
