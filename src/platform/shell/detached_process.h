#pragma once

#include "platform/shell/child_reaper.h"

#include <string>
#include <system_error>
#include <vector>

namespace tavilune {

// Starts `program` with `args` (args[0] first) in `directory` (empty: the current one;
// one that cannot be entered is passed over), in a session of its own, with default signal
// actions, stdin on /dev/null and no descriptor of this process but stdout and stderr.
// Returns as soon as the program has replaced the child, with the reason when it could not;
// the started program is never waited for but handed to `reaper`.
std::error_code start_detached(const std::string& program, const std::vector<std::string>& args,
                               const std::string& directory, ChildReaper& reaper);

}  // namespace tavilune
