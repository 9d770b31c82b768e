#pragma once

#include <string>

namespace tavilune {

// Creates the folder and any missing parents. The settings of an installed program live
// under the user's own application data, whose access control list, which a new folder
// inherits, already keeps them from other users. True when the folder is there afterwards.
bool make_settings_folder(const std::wstring& folder);

}  // namespace tavilune
