#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tavilune {

// One long-lived thread that runs the launches handed to it one after the other, in order,
// so that the bar's event loop never waits for a file system or for an exec.
class LaunchThread {
public:
    LaunchThread() = default;
    // Runs the tasks already handed over, then ends the thread.
    ~LaunchThread();
    LaunchThread(const LaunchThread&) = delete;
    LaunchThread& operator=(const LaunchThread&) = delete;

    // Hands `task` over and returns at once. The thread is made with the first task; when it
    // cannot be made (no memory for its stack, no thread left), `task` runs here before this
    // returns, and the next task tries again. Called from one thread only.
    void run(std::function<void()> task);

private:
    void serve();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> tasks_;
    bool ending_ = false;
    std::thread thread_;
};

}  // namespace tavilune
