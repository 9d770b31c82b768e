#pragma once

#include <functional>

namespace tavilune {

// What a system object needs from the event loop to hear of a descriptor that can be read
// without anything polling. Called on the event loop's thread.
class DescriptorWatch {
public:
    virtual ~DescriptorWatch() = default;

    // Calls `readable` each time `fd` has something to read, until unwatch(fd).
    virtual void watch(int fd, std::function<void()> readable) = 0;
    // Stops watching `fd`; may be called from its own `readable`, before `fd` is closed.
    virtual void unwatch(int fd) = 0;
};

}  // namespace tavilune
