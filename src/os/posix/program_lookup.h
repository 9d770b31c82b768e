#pragma once

#include <optional>
#include <string>

namespace tavilune {

// A regular file that this process may execute.
bool is_executable_file(const std::string& path);

// The first executable `name` in the directories of PATH (the system's default path when
// PATH is unset). Empty entries of PATH, which would mean the current directory, are passed
// over. A name holding '/' is not looked up.
std::optional<std::string> find_on_path(const std::string& name);

// `path` made absolute against the current directory; unchanged when it already is, or
// when the current directory cannot be read.
std::string absolute_path(const std::string& path);

}  // namespace tavilune
