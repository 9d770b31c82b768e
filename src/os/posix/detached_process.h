#pragma once

#include "os/posix/child_watcher.h"

#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace tavilune {

// How a start ended: empty once the program has replaced the child, else why it could not.
using StartOutcome = std::function<void(std::error_code)>;

// Starts `program` with `args` (args[0] first) and the bar's environment in `directory`
// (empty: the current one; one that cannot be entered is passed over), in a session of its
// own, with default signal actions, stdin on /dev/null and no descriptor of this process
// but stdout and stderr. Returns without waiting for the exec: `outcome` is called once,
// from `watcher` when the exec's result is known, or before returning when no child could
// be made, or when the bar has no descriptor left to learn it later (then the start waits
// for the exec). The started program is never waited for but handed to `watcher`.
void start_detached(const std::string& program, const std::vector<std::string>& args, const std::string& directory,
                    ChildWatcher& watcher, StartOutcome outcome);

}  // namespace tavilune
