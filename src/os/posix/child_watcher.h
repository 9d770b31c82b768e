#pragma once

#include <functional>
#include <sys/types.h>

namespace tavilune {

// Whether a watch goes on after its descriptor was read.
enum class Watching { goes_on, ends };

// What the shell needs from the event loop to follow the programs it starts without the
// bar ever waiting for one.
class ChildWatcher {
public:
    virtual ~ChildWatcher() = default;

    // Collects the exit status of `pid` whenever it ends, so that none is left a zombie.
    virtual void reap_when_ended(pid_t pid) = 0;

    // Calls `readable` each time `fd` can be read without blocking (end of file included),
    // until it answers Watching::ends. `fd` stays open at least as long as `readable` exists.
    virtual void watch_readable(int fd, std::function<Watching()> readable) = 0;
};

}  // namespace tavilune
