#pragma once

#include <string>

namespace tavilune {

// The directory of the running executable, symbolic links resolved, ending in '/'.
// Independent of the current directory.
std::string program_directory();

}  // namespace tavilune
