// The bar's event loop reaps what it started, with no zombie and no descriptor left over.
#include "launch/launch_slot.h"
#include "launch_sandbox.h"
#include "platform/shell/linux_shell.h"
#include "platform/shell/qt_child_reaper.h"

#include <QCoreApplication>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

namespace tavilune {
namespace {

using ::testing::IsEmpty;
using testing::FakeNotices;
using testing::child_processes;
using testing::zombie_children;

int open_descriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// Every child reaped once the event loop has run: none left, not even a zombie.
bool all_children_reaped() {
    return QTest::qWaitFor([] { return child_processes() == 0; }, 30000) && zombie_children() == 0;
}

class ReaperTest : public ::testing::Test {
protected:
    ReaperTest() { state.slot_table[0].command = "/bin/true"; }
    void launch() { launch_slot(state, 0, shell); }

    FakeNotices notices;
    QtChildReaper reaper;
    LinuxShell shell{notices, reaper};
    AppState state;
};

TEST_F(ReaperTest, FiftyLaunchesLeaveNoZombieAndNoDescriptor) {
    ASSERT_EQ(child_processes(), 0);
    const int descriptors_before = open_descriptors();
    for (int i = 0; i < 50; ++i) launch();
    EXPECT_THAT(notices.notices, IsEmpty());
    EXPECT_TRUE(all_children_reaped());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(open_descriptors(), descriptors_before);
}

TEST_F(ReaperTest, ProgramStartedWithNoDescriptorLeftIsReapedWhenTheNextOneStarts) {
    // Every descriptor the limit allows is taken, so no pidfd can watch the first program.
    const int filler = dup(0);
    ASSERT_GE(filler, 0);
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const rlimit saved = limit;
    limit.rlim_cur = static_cast<rlim_t>(filler) + 1;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    launch();
    setrlimit(RLIMIT_NOFILE, &saved);
    close(filler);
    EXPECT_THAT(notices.notices, IsEmpty());
    ASSERT_TRUE(QTest::qWaitFor([] { return zombie_children() == 1; }, 30000));

    launch();
    EXPECT_TRUE(all_children_reaped());
}

}  // namespace
}  // namespace tavilune
