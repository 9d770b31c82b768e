/*
 * Turns a system error code into FormatMessageW's message text, trimmed and in UTF-8.
 */
#include "os/win32/system_error_text.h"

#include "os/win32/wide_text.h"
#include "os/win32/windows_api.h"

#include <string_view>

namespace tavilune {

std::string system_error_text(unsigned long error) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring_view text(buffer, length);
    // Trailing line ends, spaces and full stops go, so "Access is denied.\r\n" becomes "Access is
    // denied"; a code with no text gives "error N".
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' || text.back() == L'.'))
        text.remove_suffix(1);
    std::string result = text.empty() ? "error " + std::to_string(error) : utf8_text(text);
    ::LocalFree(buffer);
    return result;
}

}  // namespace tavilune
