// What a started program gets from the bar, and that the bar neither waits for it nor
// leaves a zombie behind.
#include "launch/launch_slot.h"
#include "launch_sandbox.h"
#include "platform/shell/detached_process.h"
#include "platform/shell/linux_shell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace tavilune {
namespace {

namespace fs = std::filesystem;
using testing::FakeNotices;
using testing::LaunchSandbox;
using testing::wait_for_file;
using testing::wait_for_record;
using testing::zombie_children;

pid_t parent_of(pid_t pid) {
    std::ifstream stat_file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat_file, line);
    std::istringstream after_name(line.substr(line.rfind(')') + 1));
    char state = 0;
    pid_t parent = 0;
    after_name >> state >> parent;
    return parent;
}

TEST(StartDetached, LaunchReturnsAtOnceAndLeavesNoZombieWhenTheProgramEnds) {
    LaunchSandbox sandbox;
    const fs::path pid_record = sandbox.root() / "pid";
    const fs::path done = sandbox.root() / "done";
    const fs::path sleeper = sandbox.write_file(
        "sleeper",
        "#!/bin/sh\n"
        "printf '%s\\0' \"$$\" > '" + pid_record.string() + ".part'\n"
        "/bin/mv '" + pid_record.string() + ".part' '" + pid_record.string() + "'\n"
        "/bin/sleep 5\n"
        ": > '" + done.string() + "'\n",
        0755);

    FakeNotices notices;
    LinuxShell shell(notices);
    AppState state;
    state.slot_table[5].command = sleeper;
    launch_slot(state, 5, shell);
    EXPECT_FALSE(fs::exists(done)) << "launch_slot waited for the program";
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_EQ(zombie_children(), 0);

    const auto started = wait_for_record(pid_record);
    ASSERT_TRUE(started);
    const pid_t pid = std::stoi(started->cwd);
    EXPECT_NE(parent_of(pid), getpid());
    EXPECT_NE(getsid(pid), getsid(0));
    EXPECT_NE(getsid(pid), pid) << "a session leader could take a controlling terminal";

    ASSERT_TRUE(wait_for_file(done, std::chrono::seconds(20)));
    EXPECT_EQ(zombie_children(), 0);
}

TEST(StartDetached, ProgramGetsNoDescriptorOfTheBarAndStdinFromDevNull) {
    LaunchSandbox sandbox;
    const fs::path record = sandbox.root() / "record";
    const int open_fd = ::open("/proc/self/exe", O_RDONLY);  // deliberately not close-on-exec
    ASSERT_GE(open_fd, 3);
    const fs::path probe = sandbox.write_file(
        "probe",
        "#!/bin/sh\n"
        "if [ -e /proc/$$/fd/" + std::to_string(open_fd) + " ]; then seen=inherited; else seen=closed; fi\n"
        "printf '%s\\0' \"$seen\" \"$(readlink /proc/$$/fd/0)\" > '" + record.string() + ".part'\n"
        "/bin/mv '" + record.string() + ".part' '" + record.string() + "'\n",
        0755);

    ASSERT_FALSE(start_detached(probe, {probe}, ""));
    const auto seen = wait_for_record(record);
    ::close(open_fd);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->cwd, "closed");
    EXPECT_EQ(seen->args, std::vector<std::string>{"/dev/null"});
}

TEST(StartDetached, ExecFailureComesBackAsItsReason) {
    LaunchSandbox sandbox;
    const fs::path not_a_program = sandbox.write_file("data", "just text\n", 0755);
    EXPECT_EQ(start_detached(not_a_program, {not_a_program}, ""), std::errc::executable_format_error);
    EXPECT_EQ(start_detached("/nonexistent/program", {"program"}, ""), std::errc::no_such_file_or_directory);
    EXPECT_EQ(zombie_children(), 0);
}

}  // namespace
}  // namespace tavilune
