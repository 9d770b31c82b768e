// The bar's event loop learns how each launch went and reaps what it started, with no
// zombie and no descriptor left over.
#include "core/launch/launch_slot.h"
#include "desktop/xdg/linux_shell.h"
#include "os/posix/detached_process.h"
#include "support/launch_sandbox.h"
#include "ui/qt/system/qt_child_watcher.h"
#include "ui/qt/system/qt_ui_thread.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <filesystem>

namespace tavilune {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::FakeNotices;
using testing::LaunchSandbox;
using testing::child_processes;
using testing::wait_for_record;
using testing::zombie_children;

int open_descriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// Every child reaped once the event loop has run: none left, not even a zombie.
bool all_children_reaped() {
    return QTest::qWaitFor([] { return child_processes() == 0; }, 30000) && zombie_children() == 0;
}

class WatcherTest : public ::testing::Test {
protected:
    WatcherTest() {
        state.slot_table[0].command = "/bin/true";
        state.slot_table[1].command = sandbox.write_file("script", "#!/nonexistent/interpreter\n", 0755);
    }
    void launch(int slot) { launch_slot(state, slot, shell); }

    LaunchSandbox sandbox;
    FakeNotices notices;
    QtChildWatcher watcher;
    QtUiThread ui_thread;
    LaunchThread launch_thread;
    LinuxShell shell{notices, watcher, ui_thread, launch_thread};
    AppState state;
};

TEST_F(WatcherTest, FiftyLaunchesThatStartOrFailLeaveNoZombieNoDescriptorAndNoWatch) {
    ASSERT_EQ(child_processes(), 0);
    const int descriptors_before = open_descriptors();
    for (int i = 0; i < 50; ++i) launch(i % 2);
    EXPECT_TRUE(QTest::qWaitFor([this] { return notices.notices.size() == 25; }, 30000));
    EXPECT_TRUE(all_children_reaped());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(notices.notices.size(), 25U);
    EXPECT_EQ(open_descriptors(), descriptors_before);
    // A watch left on a pidfd at its end would wake the event loop again and again.
    EXPECT_THAT(watcher.findChildren<QSocketNotifier*>(), IsEmpty());
}

TEST(QtChildWatcher, ProgramHandedOverWithNoDescriptorLeftIsReapedWhenTheNextOneStarts) {
    const Environment environment{"PATH=/usr/bin:/bin"};
    QtChildWatcher watcher;
    const StartResult first = start_detached({"/bin/true", {"true"}, environment, ""});
    ASSERT_FALSE(first.error);
    {
        // Every descriptor the limit allows is taken, so no pidfd can watch the program.
        const int filler = dup(0);
        ASSERT_GE(filler, 0);
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        const rlimit saved = limit;
        limit.rlim_cur = static_cast<rlim_t>(filler) + 1;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
        watcher.reap_when_ended(first.pid);
        setrlimit(RLIMIT_NOFILE, &saved);
        close(filler);
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return zombie_children() == 1; }, 30000));

    const StartResult second = start_detached({"/bin/true", {"true"}, environment, ""});
    ASSERT_FALSE(second.error);
    watcher.reap_when_ended(second.pid);
    EXPECT_TRUE(all_children_reaped());
}

// What the launch thread posts runs on the user-interface thread, in order, once the event
// loop gets to it; what is still waiting when the poster goes never runs.
TEST(QtUiThread, RunsPostedTasksInOrderOnTheEventLoopsThreadAndDropsThemWhenItGoes) {
    std::vector<int> ran;
    std::vector<std::thread::id> ran_on;
    {
        QtUiThread ui_thread;
        std::thread poster([&] {
            for (int i = 0; i < 3; ++i)
                ui_thread.post([&ran, &ran_on, i] {
                    ran.push_back(i);
                    ran_on.push_back(std::this_thread::get_id());
                });
        });
        poster.join();
        EXPECT_THAT(ran, IsEmpty()) << "a task ran before the event loop got to it";
        EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 3; }, 30000));
        ui_thread.post([&ran] { ran.push_back(99); });
    }
    QCoreApplication::processEvents();
    EXPECT_THAT(ran, ElementsAre(0, 1, 2));
    EXPECT_THAT(ran_on, ::testing::Each(std::this_thread::get_id()));
}

// Launches still queued when the bar ends all start, and are left to run on their own.
TEST(LinuxShellOnQt, LaunchesQueuedWhenTheBarGoesStillStart) {
    LaunchSandbox sandbox;
    const fs::path records = sandbox.make_dir("records");
    const fs::path recorder = sandbox.write_recorder_into("recorder", records);
    constexpr int launches = 20;
    const std::string long_argument(2000, 'x');
    {
        FakeNotices notices;
        QtChildWatcher watcher;
        QtUiThread ui_thread;
        LaunchThread launch_thread;
        LinuxShell shell(notices, watcher, ui_thread, launch_thread);
        for (int i = 0; i < launches; ++i) shell.open(recorder, std::to_string(i) + " " + long_argument, "");
        EXPECT_THAT(notices.notices, IsEmpty());
    }
    for (int i = 0; i < launches; ++i) {
        SCOPED_TRACE("launch " + std::to_string(i));
        const auto seen = wait_for_record(records / std::to_string(i));
        ASSERT_TRUE(seen);
        EXPECT_THAT(seen->args, ElementsAre(std::to_string(i), long_argument));
    }
    // Nobody reaps them now but this test.
    while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
    EXPECT_EQ(child_processes(), 0);
}

}  // namespace
}  // namespace tavilune
