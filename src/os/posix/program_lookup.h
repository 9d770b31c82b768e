#pragma once

#include "os/posix/launch_context.h"

#include <optional>
#include <string>
#include <system_error>

namespace tavilune {

// The first program (is_program_file) called `name` in the directories of PATH as
// `environment` has it (the system's default path when PATH is unset). Empty entries of
// PATH, which would mean the current directory, are passed over. A name holding '/' is not
// looked up. When none is found but a file of that name could not be read to tell whether
// it is one, `unreadable` says why.
std::optional<std::string> find_on_path(const std::string& name, const Environment& environment,
                                        std::error_code& unreadable);

// `path` made absolute against `directory`; unchanged when it already is, or when
// `directory` is empty (unknown).
std::string absolute_path(const std::string& path, const std::string& directory);

}  // namespace tavilune
