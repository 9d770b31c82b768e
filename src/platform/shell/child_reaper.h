#pragma once

#include <sys/types.h>

namespace tavilune {

// Collects the exit status of each program the shell started, whenever it ends, so that
// none is left a zombie; the bar never waits for it.
class ChildReaper {
public:
    virtual ~ChildReaper() = default;
    virtual void reap_when_ended(pid_t pid) = 0;
};

}  // namespace tavilune
