// What a started program gets from the bar, and that the bar waits neither for it nor for
// its exec but learns the exec's outcome and hands the program on through the watcher.
#include "core/launch/launch_slot.h"
#include "desktop/xdg/linux_shell.h"
#include "os/posix/detached_process.h"
#include "support/launch_sandbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace tavilune {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using testing::FakeNotices;
using testing::LaunchSandbox;
using testing::WaitingWatcher;
using testing::current_directory;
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

// The outcomes start_detached reported, in order.
struct Outcomes {
    StartOutcome keep() {
        return [this](std::error_code error) { seen.push_back(error); };
    }
    std::vector<std::error_code> seen;
};

// A script that writes, NUL-separated, what `fields` (shell words) expand to into `record`.
fs::path write_probe(const LaunchSandbox& sandbox, const std::string& name, const fs::path& record,
                     const std::string& fields) {
    return sandbox.write_file(name,
                              "#!/bin/sh\n"
                              "printf '%s\\0' " + fields + " > '" + record.string() + ".part'\n"
                              "/bin/mv '" + record.string() + ".part' '" + record.string() + "'\n",
                              0755);
}

TEST(StartDetached, LaunchReturnsAtOnceInASessionOfItsOwnAndHandsTheProgramToTheWatcher) {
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
    WaitingWatcher watcher;
    LinuxShell shell(notices, watcher);
    AppState state;
    state.slot_table[5].command = sleeper;
    launch_slot(state, 5, shell);
    EXPECT_FALSE(fs::exists(done)) << "launch_slot waited for the program";
    EXPECT_THAT(notices.notices, IsEmpty());

    const auto started = wait_for_record(pid_record);
    ASSERT_TRUE(started);
    const pid_t pid = std::stoi(started->cwd);
    EXPECT_THAT(watcher.handed, ElementsAre(pid));
    EXPECT_EQ(parent_of(pid), getpid());
    EXPECT_NE(getsid(pid), getsid(0));
    EXPECT_EQ(getsid(pid), pid);
    kill(pid, SIGKILL);
}

TEST(StartDetached, ProgramGetsNoDescriptorOfTheBarStdinFromDevNullAndDefaultSignals) {
    LaunchSandbox sandbox;
    const fs::path record = sandbox.root() / "record";
    const int open_fd = ::open("/proc/self/exe", O_RDONLY);  // deliberately not close-on-exec
    ASSERT_GE(open_fd, 3);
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

    WaitingWatcher watcher;
    Outcomes outcomes;
    start_detached(probe, {probe}, "", watcher, outcomes.keep());
    sigprocmask(SIG_SETMASK, &previous_mask, nullptr);
    sigaction(SIGUSR1, &previous, nullptr);
    ASSERT_TRUE(watcher.settle());
    EXPECT_THAT(outcomes.seen, ElementsAre(std::error_code()));
    const auto seen = wait_for_record(record);
    ::close(open_fd);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->cwd, "closed");
    ASSERT_EQ(seen->args.size(), 3U);
    EXPECT_EQ(seen->args[0], "/dev/null");
    EXPECT_EQ(std::stoull(seen->args[1], nullptr, 16), 0U) << "blocked signals";
    EXPECT_EQ(std::stoull(seen->args[2], nullptr, 16), 0U) << "ignored signals";
}

TEST(StartDetached, ProgramRunsInTheDirectoryWithItsArgumentsOrHereWhenItCannotBeEntered) {
    LaunchSandbox sandbox;
    const fs::path record = sandbox.root() / "record";
    const fs::path recorder = sandbox.write_recorder("recorder", record);
    const fs::path work = sandbox.make_dir("work dir");
    const fs::path locked = sandbox.make_dir("locked");
    fs::permissions(locked, fs::perms::none);
    const fs::path not_a_directory = sandbox.write_file("file", "", 0755);
    const struct {
        fs::path directory;
        std::string expected_cwd;
    } cases[] = {
        {work, work.string()},
        {"", current_directory()},
        {sandbox.root() / "missing", current_directory()},
        {not_a_directory, current_directory()},
        // Unless the tests run as root, who enters it anyway.
        {locked, geteuid() == 0 ? locked.string() : current_directory()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("directory: " + c.directory.string());
        WaitingWatcher watcher;
        Outcomes outcomes;
        start_detached(recorder, {recorder, "a b", "", "-x"}, c.directory, watcher, outcomes.keep());
        ASSERT_TRUE(watcher.settle());
        EXPECT_THAT(outcomes.seen, ElementsAre(std::error_code()));
        const auto seen = wait_for_record(record);
        fs::remove(record);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->cwd, c.expected_cwd);
        EXPECT_THAT(seen->args, ElementsAre("a b", "", "-x"));
        EXPECT_THAT(watcher.handed, SizeIs(1));
    }
}

TEST(StartDetached, ProgramGetsTheEnvironmentTheBarHadWhenItWasStarted) {
    LaunchSandbox sandbox;
    const fs::path record = sandbox.root() / "record";
    const fs::path probe = write_probe(sandbox, "probe", record,
                                       "\"$TAVILUNE_PROBE\" \"${TAVILUNE_EMPTY-unset}\" \"${TAVILUNE_GONE-unset}\"");
    setenv("TAVILUNE_PROBE", "two words = 'quoted' $HOME", 1);
    setenv("TAVILUNE_EMPTY", "", 1);
    unsetenv("TAVILUNE_GONE");

    WaitingWatcher watcher;
    Outcomes outcomes;
    start_detached(probe, {probe}, "", watcher, outcomes.keep());
    // Changed while the child may still be on its way to the exec.
    setenv("TAVILUNE_PROBE", "changed", 1);
    setenv("TAVILUNE_GONE", "set after the start", 1);
    ASSERT_TRUE(watcher.settle());
    const auto seen = wait_for_record(record);
    unsetenv("TAVILUNE_PROBE");
    unsetenv("TAVILUNE_EMPTY");
    unsetenv("TAVILUNE_GONE");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->cwd, "two words = 'quoted' $HOME");
    EXPECT_THAT(seen->args, ElementsAre("", "unset"));
    EXPECT_THAT(outcomes.seen, ElementsAre(std::error_code()));
}

// Each child reads its own program, arguments and stack until its exec, while the bar goes on
// and starts the next: nothing may be shared between them or let go early.
TEST(StartDetached, ManyStartsInFlightAtOnceEachRunWithTheirOwnArguments) {
    LaunchSandbox sandbox;
    const fs::path records = sandbox.make_dir("records");
    const fs::path recorder = sandbox.write_recorder_into("recorder", records);
    constexpr int starts = 50;
    WaitingWatcher watcher;
    Outcomes outcomes;
    for (int i = 0; i < starts; ++i) {
        const fs::path directory = sandbox.make_dir("dir " + std::to_string(i));
        start_detached(recorder, {"recorder " + std::to_string(i), std::to_string(i), std::string(i * 40, 'x')},
                       directory, watcher, outcomes.keep());
    }
    EXPECT_THAT(outcomes.seen, IsEmpty()) << "a start waited for its exec";
    ASSERT_TRUE(watcher.settle());
    EXPECT_THAT(outcomes.seen, SizeIs(starts));
    EXPECT_THAT(outcomes.seen, ::testing::Each(std::error_code()));
    EXPECT_THAT(watcher.handed, SizeIs(starts));
    for (int i = 0; i < starts; ++i) {
        SCOPED_TRACE("start " + std::to_string(i));
        const auto seen = wait_for_record(records / std::to_string(i));
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->cwd, (sandbox.root() / ("dir " + std::to_string(i))).string());
        EXPECT_THAT(seen->args, ElementsAre(std::to_string(i), std::string(i * 40, 'x')));
    }
}

TEST(StartDetached, ExecFailureComesBackLaterThroughTheWatcherAsItsReasonAndLeavesNoZombie) {
    LaunchSandbox sandbox;
    const fs::path not_a_program = sandbox.write_file("data", "just text\n", 0755);
    const fs::path lost_interpreter = sandbox.write_file("script", "#!/nonexistent/interpreter\n", 0755);
    const fs::path not_executable = sandbox.write_file("plain", "#!/bin/sh\n", 0644);
    const fs::path directory = sandbox.make_dir("directory");
    const struct {
        fs::path program;
        std::errc error;
    } cases[] = {
        {not_a_program, std::errc::executable_format_error},
        {lost_interpreter, std::errc::no_such_file_or_directory},
        {not_executable, std::errc::permission_denied},
        {"/nonexistent/program", std::errc::no_such_file_or_directory},
        {directory, std::errc::permission_denied},
    };
    {
        WaitingWatcher watcher;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.program.string());
            Outcomes outcomes;
            start_detached(c.program, {c.program}, "", watcher, outcomes.keep());
            EXPECT_THAT(outcomes.seen, IsEmpty()) << "the start waited for the exec";
            ASSERT_TRUE(watcher.settle());
            ASSERT_THAT(outcomes.seen, SizeIs(1));
            EXPECT_EQ(outcomes.seen.front(), c.error);
        }
        // The failed children are the watcher's to reap, like any other.
        EXPECT_THAT(watcher.handed, SizeIs(std::size(cases)));
    }
    EXPECT_EQ(zombie_children(), 0);
}

// Takes every descriptor this process may open, under a limit low enough to fill at once
// and high enough for the shell that runs a test's script (the children inherit it).
class NoDescriptorLeft {
public:
    NoDescriptorLeft() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit low = saved_;
        low.rlim_cur = 64;
        setrlimit(RLIMIT_NOFILE, &low);
        for (int fd = dup(0); fd >= 0; fd = dup(0)) taken_.push_back(fd);
    }
    ~NoDescriptorLeft() {
        for (const int fd : taken_) close(fd);
        setrlimit(RLIMIT_NOFILE, &saved_);
    }
    NoDescriptorLeft(const NoDescriptorLeft&) = delete;
    NoDescriptorLeft& operator=(const NoDescriptorLeft&) = delete;

private:
    rlimit saved_{};
    std::vector<int> taken_;
};

// With no descriptor left for a status pipe, the start waits for the exec, as the only way
// left to learn its outcome, and the program still gets stdin on /dev/null.
TEST(StartDetached, WithNoDescriptorLeftTheStartWaitsForTheExecAndStillReportsItsOutcome) {
    LaunchSandbox sandbox;
    const fs::path record = sandbox.root() / "record";
    const fs::path probe = write_probe(sandbox, "probe", record, "\"$(readlink /proc/$$/fd/0)\" \"$@\"");
    const fs::path lost_interpreter = sandbox.write_file("script", "#!/nonexistent/interpreter\n", 0755);
    const struct {
        fs::path program;
        std::error_code outcome;
    } cases[] = {
        {probe, {}},
        {lost_interpreter, std::error_code(ENOENT, std::system_category())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.string());
        WaitingWatcher watcher;
        Outcomes outcomes;
        {
            NoDescriptorLeft taken;
            start_detached(c.program, {c.program, "arg"}, "", watcher, outcomes.keep());
        }
        ASSERT_THAT(outcomes.seen, SizeIs(1));
        EXPECT_EQ(outcomes.seen.front(), c.outcome);
        EXPECT_THAT(watcher.handed, SizeIs(1));
    }
    const auto seen = wait_for_record(record);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->cwd, "/dev/null");
    EXPECT_THAT(seen->args, ElementsAre("arg"));
}

}  // namespace
}  // namespace tavilune
