#pragma once

#include <sys/types.h>

namespace tavilune {

// What the shell needs from the event loop to follow the programs it starts without the
// bar ever waiting for one. Called on the event loop's thread.
class ChildWatcher {
public:
    virtual ~ChildWatcher() = default;

    // Collects the exit status of `pid` whenever it ends, so that none is left a zombie.
    virtual void reap_when_ended(pid_t pid) = 0;
};

}  // namespace tavilune
