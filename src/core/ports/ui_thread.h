#pragma once

#include <functional>

namespace tavilune {

// The user-interface thread, where the bar's state and windows live, as seen from another
// thread: work done there hands its result back through it.
class UiThread {
public:
    virtual ~UiThread() = default;

    // Runs `task` on the user-interface thread when its event loop gets to it; callable from
    // any thread. A task still waiting when the front end goes is dropped unrun.
    virtual void post(std::function<void()> task) = 0;
};

}  // namespace tavilune
