#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune {

// What a folder holds, as the icon picker lists it: hidden and system entries left out,
// names sorted without regard to case. A folder that cannot be read holds nothing.
std::vector<std::wstring> subfolder_names(const std::wstring& folder);
std::vector<std::wstring> file_names(const std::wstring& folder, const std::function<bool(std::wstring_view)>& wanted);

}  // namespace tavilune
