/*
 * Runs handed-over tasks on one worker thread that run starts on first use. Both sides share a
 * deque guarded by mutex_, and changed_ wakes the worker for a new task or for the end.
 */
#include "core/launch/launch_thread.h"

#include <new>
#include <system_error>
#include <utility>

namespace tavilune {

LaunchThread::~LaunchThread() {
    // If no thread was ever started, no task was ever queued, because run either starts one or
    // runs the task itself.
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot miss it between its check and its wait.
        ending_ = true;
    }
    changed_.notify_one();
    thread_.join();
}

void LaunchThread::run(std::function<void()> task) {
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread(&LaunchThread::serve, this);
        } catch (const std::system_error&) {
            return task();
        } catch (const std::bad_alloc&) {
            return task();
        }
    }
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    changed_.notify_one();
}

void LaunchThread::serve() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return !tasks_.empty() || ending_; });
        // Woken with no task means ending_ is set: the queue is drained before the thread ends.
        if (tasks_.empty()) return;
        const std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        // Unlocked while the task runs, so run can queue more tasks meanwhile.
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace tavilune
