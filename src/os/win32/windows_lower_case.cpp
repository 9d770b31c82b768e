/*
 * Lowers UTF-8 text by converting it to UTF-16, lowering that buffer in place with CharLowerBuffW
 * and converting it back to UTF-8.
 */
#include "os/win32/windows_lower_case.h"

#include "os/win32/wide_text.h"
#include "os/win32/windows_api.h"

namespace tavilune {

std::string windows_lower_case(std::string_view utf8) {
    std::wstring text = wide_text(utf8);
    if (!text.empty()) ::CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return utf8_text(text);
}

}  // namespace tavilune
