#pragma once

#include <string>

namespace tavilune {

// Creates the directory and any missing parents, each with mode 0700, as the user's
// configuration is nobody else's business. True when the directory is there afterwards.
bool make_private_directories(const std::string& path);

}  // namespace tavilune
