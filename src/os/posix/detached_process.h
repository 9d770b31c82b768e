#pragma once

#include "os/posix/launch_context.h"

#include <string>
#include <system_error>
#include <vector>
#include <sys/types.h>

namespace tavilune {

// A program to start, and what it takes from the bar.
struct DetachedStart {
    std::string program;      // the file to execute
    std::vector<std::string> args;  // args[0] first
    Environment environment;
    std::string directory;    // where it runs; empty, or one that cannot be entered: the bar's current one
};

// The started program's process, or why none could be started.
struct StartResult {
    pid_t pid = -1;
    std::error_code error;
};

// Starts the program in a session of its own, with default signal actions and none
// blocked, stdin on /dev/null and no descriptor of the bar but stdout and stderr. Returns
// once the exec has happened or failed, never waiting for the program itself, which the
// caller must reap. Needs no descriptor of the bar's own.
StartResult start_detached(const DetachedStart& start);

}  // namespace tavilune
