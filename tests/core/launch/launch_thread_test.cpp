/*
 * Tests LaunchThread, a worker that runs the callables handed to run one at a time, in order. Done
 * records each task and the thread it ran on under a mutex. The checks after each inner block read
 * it without the lock, relying on the destructor having run every queued task before it returns.
 */
#include "core/launch/launch_thread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace tavilune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the tasks did, from whichever thread they ran on.
struct Done {
    void note(int task) {
        const std::lock_guard lock(mutex);
        tasks.push_back(task);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<int> taken() {
        const std::lock_guard lock(mutex);
        return tasks;
    }
    std::mutex mutex;
    std::vector<int> tasks;
    std::vector<std::thread::id> threads;
};

TEST(LaunchThread, RunsTasksInTheOrderHandedOverOnAThreadOfItsOwnWithoutTheCallerWaiting) {
    Done done;
    std::promise<void> release;
    {
        LaunchThread thread;
        // The first task blocks until release is set, so the three after it must wait in the
        // queue. Run returning while that task is blocked shows the caller does not wait.
        thread.run([held = release.get_future().share()] { held.wait(); });
        for (int task = 0; task < 3; ++task) thread.run([&done, task] { done.note(task); });
        EXPECT_THAT(done.taken(), IsEmpty()) << "a task ran before the one ahead of it had ended";
        release.set_value();
    }
    EXPECT_THAT(done.tasks, ElementsAre(0, 1, 2));
    EXPECT_THAT(done.threads, ::testing::Each(::testing::Ne(std::this_thread::get_id())));
    EXPECT_THAT(done.threads, ::testing::Each(done.threads.front()));
}

// The bar may end right after a click: what it handed over still runs.
TEST(LaunchThread, EndingRunsTheTasksStillWaiting) {
    Done done;
    {
        LaunchThread thread;
        for (int task = 0; task < 50; ++task) thread.run([&done, task] { done.note(task); });
    }
    EXPECT_EQ(done.tasks.size(), 50U);
}

}  // namespace
}  // namespace tavilune
