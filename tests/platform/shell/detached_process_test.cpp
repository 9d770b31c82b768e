// What a started program gets from the bar, and that the bar does not wait for it but hands
// it to the reaper.
#include "launch/launch_slot.h"
#include "launch_sandbox.h"
#include "platform/shell/detached_process.h"
#include "platform/shell/linux_shell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace tavilune {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::FakeNotices;
using testing::LaunchSandbox;
using testing::WaitingReaper;
using testing::current_directory;
using testing::wait_for_record;
using testing::zombie_children;

// Reads the parent pid from /proc/<pid>/stat; parsing starts after the last ')' because the
// command name in parentheses may contain spaces or parentheses, and the state letter comes before
// the parent pid.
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

TEST(StartDetached, LaunchReturnsAtOnceInASessionOfItsOwnAndHandsTheProgramToTheReaper) {
    LaunchSandbox sandbox;
    const fs::path pid_record = sandbox.root() / "pid";
    const fs::path done = sandbox.root() / "done";
    // The script writes its pid to a .part file and renames it, so the record appears complete in
    // one step, then sleeps five seconds before creating done.
    const fs::path sleeper = sandbox.write_file(
        "sleeper",
        "#!/bin/sh\n"
        "printf '%s\\0' \"$$\" > '" + pid_record.string() + ".part'\n"
        "/bin/mv '" + pid_record.string() + ".part' '" + pid_record.string() + "'\n"
        "/bin/sleep 5\n"
        ": > '" + done.string() + "'\n",
        0755);

    FakeNotices notices;
    WaitingReaper reaper;
    LinuxShell shell(notices, reaper);
    AppState state;
    state.slot_table[5].command = sleeper;
    launch_slot(state, 5, shell);
    // The script sleeps before creating done, so done existing here would mean launch_slot waited
    // for it.
    EXPECT_FALSE(fs::exists(done)) << "launch_slot waited for the program";
    EXPECT_THAT(notices.notices, IsEmpty());

    const auto started = wait_for_record(pid_record);
    ASSERT_TRUE(started);
    // wait_for_record puts the first recorded field in cwd; for this script that field is the pid.
    const pid_t pid = std::stoi(started->cwd);
    EXPECT_THAT(reaper.handed, ElementsAre(pid));
    // The child's parent is this process, and a session id equal to its own pid makes it leader of
    // a new session, apart from the test's session.
    EXPECT_EQ(parent_of(pid), getpid());
    EXPECT_NE(getsid(pid), getsid(0));
    EXPECT_EQ(getsid(pid), pid);
    // Kills the sleeper so it does not outlive the test.
    kill(pid, SIGKILL);
}

TEST(StartDetached, ProgramGetsNoDescriptorOfTheBarStdinFromDevNullAndDefaultSignals) {
    LaunchSandbox sandbox;
    const fs::path record = sandbox.root() / "record";
    // Without close-on-exec this descriptor would pass through a plain fork and exec; the probe
    // reports whether the started program still has it.
    const int open_fd = ::open("/proc/self/exe", O_RDONLY);  // deliberately not close-on-exec
    ASSERT_GE(open_fd, 3);
    // The probe records whether that descriptor number is open in itself, where its stdin points,
    // and its blocked and ignored signal masks from /proc as hexadecimal.
    const fs::path probe = sandbox.write_file(
        "probe",
        "#!/bin/sh\n"
        "if [ -e /proc/$$/fd/" + std::to_string(open_fd) + " ]; then seen=inherited; else seen=closed; fi\n"
        "printf '%s\\0' \"$seen\" \"$(readlink /proc/$$/fd/0)\""
        " \"$(sed -n 's/^SigBlk:\\t//p' /proc/$$/status)\" \"$(sed -n 's/^SigIgn:\\t//p' /proc/$$/status)\""
        " > '" + record.string() + ".part'\n"
        "/bin/mv '" + record.string() + ".part' '" + record.string() + "'\n",
        0755);
    // An ignored signal and a blocked one, which would survive a plain exec.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGUSR1, &ignore, &previous);
    sigset_t blocked, previous_mask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    sigprocmask(SIG_BLOCK, &blocked, &previous_mask);

    WaitingReaper reaper;
    const std::error_code error = start_detached(probe, {probe}, "", reaper);
    // Both signal changes are undone right after the start so they cannot affect later tests.
    sigprocmask(SIG_SETMASK, &previous_mask, nullptr);
    sigaction(SIGUSR1, &previous, nullptr);
    ASSERT_FALSE(error);
    const auto seen = wait_for_record(record);
    ::close(open_fd);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->cwd, "closed");
    ASSERT_EQ(seen->args.size(), 3U);
    EXPECT_EQ(seen->args[0], "/dev/null");
    // SigBlk is hexadecimal; zero means the program starts with no signal blocked.
    EXPECT_EQ(std::stoull(seen->args[1], nullptr, 16), 0U) << "blocked signals";
    // Only the classic signals 1 ... 31: posix_spawn leaves glibc's own two above them ignored.
    EXPECT_EQ(std::stoull(seen->args[2], nullptr, 16) & 0x7FFFFFFFU, 0U) << "ignored signals";
}

// Each case starts the recorder with an argument containing a space and an empty one, both of
// which must arrive unchanged; an empty, missing or non-directory start directory falls back to
// the current directory.
TEST(StartDetached, ProgramRunsInTheDirectoryWithItsArgumentsOrHereWhenItCannotBeEntered) {
    LaunchSandbox sandbox;
    const fs::path record = sandbox.root() / "record";
    const fs::path recorder = sandbox.write_recorder("recorder", record);
    const fs::path work = sandbox.make_dir("work dir");
    const fs::path not_a_directory = sandbox.write_file("file", "", 0755);
    const struct {
        fs::path directory;
        std::string expected_cwd;
    } cases[] = {
        {work, work.string()},
        {"", current_directory()},
        {sandbox.root() / "missing", current_directory()},
        {not_a_directory, current_directory()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("directory: " + c.directory.string());
        WaitingReaper reaper;
        ASSERT_FALSE(start_detached(recorder, {recorder, "a b", "", "-x"}, c.directory, reaper));
        const auto seen = wait_for_record(record);
        fs::remove(record);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->cwd, c.expected_cwd);
        // The program path passed as the first element is not among the recorded arguments.
        EXPECT_THAT(seen->args, ElementsAre("a b", "", "-x"));
        EXPECT_EQ(reaper.handed.size(), 1U);
    }
}

// Each failing exec must come back from start_detached as the matching error code, with nothing
// handed to the reaper and no zombie left.
TEST(StartDetached, ExecFailureComesBackAsItsReasonAndLeavesNoChild) {
    LaunchSandbox sandbox;
    const fs::path not_a_program = sandbox.write_file("data", "just text\n", 0755);
    const fs::path lost_interpreter = sandbox.write_file("script", "#!/nonexistent/interpreter\n", 0755);
    const fs::path not_executable = sandbox.write_file("plain", "#!/bin/sh\n", 0644);
    const struct {
        fs::path program;
        std::errc error;
    } cases[] = {
        {not_a_program, std::errc::executable_format_error},
        {lost_interpreter, std::errc::no_such_file_or_directory},
        {not_executable, std::errc::permission_denied},
        {"/nonexistent/program", std::errc::no_such_file_or_directory},
    };
    WaitingReaper reaper;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.string());
        EXPECT_EQ(start_detached(c.program, {c.program}, "", reaper), c.error);
    }
    EXPECT_THAT(reaper.handed, IsEmpty());
    EXPECT_EQ(zombie_children(), 0);
}

}  // namespace
}  // namespace tavilune
