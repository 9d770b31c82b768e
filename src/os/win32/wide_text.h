#pragma once

#include <string>
#include <string_view>

namespace tavilune {

// The core speaks UTF-8; the Windows API's W functions take UTF-16. Text crosses between them
// only here. A byte sequence that is not UTF-8 becomes U+FFFD, as does an unpaired surrogate
// the other way.
std::wstring wide_text(std::string_view utf8);
std::string utf8_text(std::wstring_view wide);

}  // namespace tavilune
