/*
 * Writes text to the process's standard output or error, choosing how by whether the handle is a
 * console. A console takes the text as UTF-16 through WriteConsoleW; a pipe or file takes the
 * UTF-8 bytes unchanged, written in a loop until all are taken.
 */
#include "ui/win32/system/standard_streams.h"

#include "os/win32/wide_text.h"
#include "os/win32/windows_api.h"

namespace tavilune {

bool write_to(StandardStream stream, const std::string& text) {
    const HANDLE handle = ::GetStdHandle(stream == StandardStream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    DWORD mode = 0;
    if (::GetConsoleMode(handle, &mode)) {
        const std::wstring wide = wide_text(text);
        DWORD written = 0;
        return ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != FALSE;
    }
    std::string_view rest = text;
    while (!rest.empty()) {
        DWORD written = 0;
        // A write that takes no bytes counts as failure, so the loop cannot spin.
        if (!::WriteFile(handle, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) || written == 0)
            return false;
        rest.remove_prefix(written);
    }
    return true;
}

}  // namespace tavilune
