#pragma once

#include <filesystem>
#include <string>

namespace tavilune {

// The running executable, symbolic links resolved. Independent of the current directory.
std::filesystem::path program_file();

// The directory of the running executable, symbolic links resolved, ending in '/'.
// Independent of the current directory.
std::string program_directory();

}  // namespace tavilune
