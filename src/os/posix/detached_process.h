#pragma once

#include "os/posix/launch_context.h"

#include <string>
#include <system_error>
#include <vector>
#include <sys/types.h>

namespace tavilune {

// A program to start, and what it starts with.
struct DetachedStart {
    std::string program;            // the file to execute
    std::vector<std::string> args;  // args[0] first
    Environment environment;
    // Where it runs; when empty, or when it cannot be entered, the bar's current directory.
    std::string directory;
};

// The started program's process, or why none could be started.
struct StartResult {
    pid_t pid = -1;
    std::error_code error;
};

// Starts the program in a session of its own, with default signal actions (but for glibc's
// own two, 32 and 33, which its posix_spawn leaves ignored) and none blocked, stdin on
// /dev/null and no descriptor of the bar but stdout and stderr. Returns
// once the exec has happened or failed, never waiting for the program itself, which the
// caller must reap. Needs no descriptor of the bar's own.
StartResult start_detached(const DetachedStart& start);

}  // namespace tavilune
