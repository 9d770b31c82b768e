// What a started program gets from the bar, and that the start waits for the exec and
// nothing more.
#include "os/posix/detached_process.h"
#include "support/launch_sandbox.h"
#include "support/no_descriptor_left.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace tavilune {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using testing::LaunchSandbox;
using testing::NoDescriptorLeft;
using testing::current_directory;
using testing::wait_for_record;
using testing::zombie_children;

// The name in parentheses may hold blanks or ')', so the fields are read after its last ')', where
// the state letter comes first and the parent pid second.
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

// A script that writes, NUL-separated, what `fields` (shell words) expand to into `record`.
fs::path write_probe(const LaunchSandbox& sandbox, const std::string& name, const fs::path& record,
                     const std::string& fields) {
    // The record is written to '.part' and then moved to its name, so whoever finds the record's
    // name finds it whole.
    return sandbox.write_file(name,
                              "#!/bin/sh\n"
                              "printf '%s\\0' " + fields + " > '" + record.string() + ".part'\n"
                              "/bin/mv '" + record.string() + ".part' '" + record.string() + "'\n",
                              0755);
}

// A fixed PATH is used because the started program gets only the environment it is handed, not the
// bar's.
Environment environment_with_path() { return {"PATH=/usr/local/bin:/usr/bin:/bin"}; }

// A start, whose program is reaped once it has ended when the test is done with it.
class Started {
public:
    // The start happens in the constructor. The destructor waits only when a pid came back, so a
    // failed start with pid -1 leaves nothing to reap.
    explicit Started(const DetachedStart& start) : result(start_detached(start)) {}
    ~Started() {
        if (result.pid > 0) waitpid(result.pid, nullptr, 0);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    StartResult result;
};

TEST(StartDetached, ReturnsWithoutWaitingForTheProgramWhichRunsInASessionOfItsOwn) {
    LaunchSandbox sandbox;
    const fs::path pid_record = sandbox.root() / "pid";
    const fs::path go_on = sandbox.root() / "go on";
    const fs::path done = sandbox.root() / "done";
    // The waiter records its own pid, then loops until 'go on' exists, and only then writes
    // 'done'. So a 'done' present right after the start would mean the start waited for it.
    const fs::path waiter = sandbox.write_file(
        "waiter",
        "#!/bin/sh\n"
        "printf '%s\\0' \"$$\" > '" + pid_record.string() + ".part'\n"
        "/bin/mv '" + pid_record.string() + ".part' '" + pid_record.string() + "'\n"
        "while [ ! -e '" + go_on.string() + "' ]; do /bin/sleep 0.01; done\n"
        ": > '" + done.string() + "'\n",
        0755);

    const Started started({waiter, {waiter}, environment_with_path(), ""});
    ASSERT_FALSE(started.result.error) << started.result.error.message();
    EXPECT_FALSE(fs::exists(done)) << "the start waited for the program";
    // The record's first NUL-separated field comes back as cwd; here that is the $$ the script
    // saw.
    const auto seen = wait_for_record(pid_record);
    ASSERT_TRUE(seen);
    const pid_t pid = started.result.pid;
    // The script's own pid is the one the start returned, and its parent is this test process, so
    // the bar's direct child runs the program.
    EXPECT_EQ(std::stoi(seen->cwd), pid);
    EXPECT_EQ(parent_of(pid), getpid());
    // getsid equal to the pid means the child leads a new session rather than staying in the
    // bar's.
    EXPECT_NE(getsid(pid), getsid(0));
    EXPECT_EQ(getsid(pid), pid);
    // Creating 'go on' lets the waiter end, so the waitpid in Started's destructor returns.
    std::ofstream{go_on};
}

TEST(StartDetached, ProgramGetsNoDescriptorOfTheBarStdinFromDevNullAndDefaultSignals) {
    LaunchSandbox sandbox;
    const fs::path record = sandbox.root() / "record";
    const int open_fd = ::open("/proc/self/exe", O_RDONLY);  // deliberately not close-on-exec
    ASSERT_GE(open_fd, 3);
    // The first word says whether that descriptor is still open in the script. The five after it
    // are what fds 0, 1 and 2 point to, then the SigBlk and SigIgn masks in hex from /proc status.
    const fs::path probe = write_probe(
        sandbox, "probe", record,
        "\"$(if [ -e /proc/$$/fd/" + std::to_string(open_fd) + " ]; then echo inherited; else echo closed; fi)\""
        " \"$(readlink /proc/$$/fd/0)\" \"$(readlink /proc/$$/fd/1)\" \"$(readlink /proc/$$/fd/2)\""
        " \"$(sed -n 's/^SigBlk:\\t//p' /proc/$$/status)\" \"$(sed -n 's/^SigIgn:\\t//p' /proc/$$/status)\"");
    // An ignored signal and a blocked one, which would survive a plain exec.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGUSR1, &ignore, &previous);
    sigset_t blocked, previous_mask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    sigprocmask(SIG_BLOCK, &blocked, &previous_mask);
    // Both changes last only across the start and are undone right after, so what the program
    // reports shows what the start itself reset.
    const Started started({probe, {probe}, environment_with_path(), ""});
    sigprocmask(SIG_SETMASK, &previous_mask, nullptr);
    sigaction(SIGUSR1, &previous, nullptr);
    ASSERT_FALSE(started.result.error) << started.result.error.message();

    const auto seen = wait_for_record(record);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->cwd, "closed");
    ASSERT_EQ(seen->args.size(), 5U);
    // args[0] is fd 0, the first of the five words that follow the descriptor check.
    EXPECT_EQ(seen->args[0], "/dev/null");
    // stdout and stderr are the bar's own.
    EXPECT_EQ(seen->args[1], fs::read_symlink("/proc/self/fd/1").string());
    EXPECT_EQ(seen->args[2], fs::read_symlink("/proc/self/fd/2").string());
    // SigBlk is a hex mask; any set bit would be a signal still blocked in the program.
    EXPECT_EQ(std::stoull(seen->args[3], nullptr, 16), 0U) << "blocked signals";
    // glibc's posix_spawn leaves its own two signals (32 and 33, which no program of glibc
    // sees) ignored; every other signal is back to its default.
    constexpr unsigned long long glibc_internal_signals = 3ULL << 31;
    // Bit n-1 of the mask stands for signal n. So 3ULL << 31 sets bits 31 and 32, which are
    // signals 32 and 33.
    EXPECT_EQ(std::stoull(seen->args[4], nullptr, 16) & ~glibc_internal_signals, 0U) << "ignored signals";
    ::close(open_fd);
}

TEST(StartDetached, ProgramRunsInTheDirectoryWithItsArgumentsOrHereWhenItCannotBeEntered) {
    LaunchSandbox sandbox;
    const fs::path record = sandbox.root() / "record";
    const fs::path recorder = sandbox.write_recorder("recorder", record);
    const fs::path work = sandbox.make_dir("work dir");
    const fs::path locked = sandbox.make_dir("locked");
    // With no rights at all, an ordinary user cannot enter the directory.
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
    // The record is removed after each read, so the next case waits for a fresh one rather than
    // finding the last.
    for (const auto& c : cases) {
        SCOPED_TRACE("directory: " + c.directory.string());
        // The blank inside "a b" and the empty argument must arrive unchanged. The record holds
        // what follows argv[0].
        const Started started({recorder, {recorder, "a b", "", "-x"}, environment_with_path(), c.directory});
        ASSERT_FALSE(started.result.error) << started.result.error.message();
        const auto seen = wait_for_record(record);
        fs::remove(record);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->cwd, c.expected_cwd);
        EXPECT_THAT(seen->args, ElementsAre("a b", "", "-x"));
    }
}

TEST(StartDetached, ProgramGetsTheEnvironmentItIsGivenAndNotTheBarsOwn) {
    LaunchSandbox sandbox;
    const fs::path record = sandbox.root() / "record";
    const fs::path probe = write_probe(sandbox, "probe", record,
                                       "\"$TAVILUNE_PROBE\" \"${TAVILUNE_EMPTY-unset}\" \"${TAVILUNE_GONE-unset}\"");
    // TAVILUNE_GONE is set in the bar's own environment only around the start. The probe's 'unset'
    // shows it was not passed on.
    setenv("TAVILUNE_GONE", "the bar's own", 1);
    const Started started(
        {probe, {probe}, {"PATH=/usr/bin:/bin", "TAVILUNE_PROBE=two words = 'quoted' $HOME", "TAVILUNE_EMPTY="}, ""});
    unsetenv("TAVILUNE_GONE");
    ASSERT_FALSE(started.result.error) << started.result.error.message();
    const auto seen = wait_for_record(record);
    ASSERT_TRUE(seen);
    // The value arrives as one word with its quotes, '=' and $HOME untouched, since environment
    // strings are not expanded.
    EXPECT_EQ(seen->cwd, "two words = 'quoted' $HOME");
    // ${VAR-unset} gives '' for a variable that is set but empty, and 'unset' for one that is
    // missing.
    EXPECT_THAT(seen->args, ElementsAre("", "unset"));
}

TEST(StartDetached, ExecFailureIsReportedWithItsReasonAndLeavesNoChild) {
    LaunchSandbox sandbox;
    const fs::path not_a_program = sandbox.write_file("data", "just text\n", 0755);
    // The ELF magic followed by garbage is refused as a format error, like plain text marked
    // executable.
    const fs::path broken_elf = sandbox.write_file("broken", std::string("\x7f" "ELF", 4) + "garbage", 0755);
    const fs::path lost_interpreter = sandbox.write_file("script", "#!/nonexistent/interpreter\n", 0755);
    const fs::path not_executable = sandbox.write_file("plain", "#!/bin/sh\n", 0644);
    const fs::path directory = sandbox.make_dir("directory");
    const struct {
        fs::path program;
        std::errc error;
    } cases[] = {
        {not_a_program, std::errc::executable_format_error},
        {broken_elf, std::errc::executable_format_error},
        {lost_interpreter, std::errc::no_such_file_or_directory},
        {not_executable, std::errc::permission_denied},
        {"/nonexistent/program", std::errc::no_such_file_or_directory},
        {directory, std::errc::permission_denied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.string());
        const StartResult result = start_detached({c.program, {c.program}, environment_with_path(), ""});
        // The reason is the exec's errno carried back to the bar, and no pid is given.
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.pid, -1);
    }
    // No child of the bar is left after the six failed starts.
    EXPECT_EQ(testing::child_processes(), 0);
}

// The start needs no descriptor of the bar's, and the program still gets stdin on /dev/null.
TEST(StartDetached, WithNoDescriptorLeftTheProgramStillStarts) {
    LaunchSandbox sandbox;
    const fs::path record = sandbox.root() / "record";
    const fs::path probe = write_probe(sandbox, "probe", record, "\"$(readlink /proc/$$/fd/0)\" \"$@\"");
    StartResult result;
    {
        NoDescriptorLeft taken;
        // The start is made while every descriptor is taken, and it is checked only after the
        // scope ends and descriptors are free again.
        result = start_detached({probe, {probe, "arg"}, environment_with_path(), sandbox.root()});
    }
    ASSERT_FALSE(result.error) << result.error.message();
    const auto seen = wait_for_record(record);
    // No Started owns this pid, so it is reaped here by hand before the zombie count.
    waitpid(result.pid, nullptr, 0);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->cwd, "/dev/null");
    EXPECT_THAT(seen->args, ElementsAre("arg"));
    EXPECT_EQ(zombie_children(), 0);
}

}  // namespace
}  // namespace tavilune
