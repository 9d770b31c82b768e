// Double fork: the middle child starts a new session, forks the program's process and
// ends at once, so the parent reaps it right away and the program is adopted by init.
// A close-on-exec pipe carries an exec failure back; it closes without a word when the
// exec succeeds. Between fork and exec only async-signal-safe calls are made.
#include "platform/shell/detached_process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavilune {
namespace {

struct ChildPlan {
    const char* program;
    char* const* argv;
    const char* directory;  // nullptr: stay where the parent is
    int status_fd;
    int highest_fd;  // for the descriptor sweep when close_range is not available
};

[[noreturn]] void report_and_exit(int status_fd, int error) {
    [[maybe_unused]] const auto written = write(status_fd, &error, sizeof error);
    _exit(127);
}

void close_inherited_descriptors(const ChildPlan& plan) {
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
    for (int fd = 3; fd <= plan.highest_fd; ++fd) fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Ignored signals and the blocked mask would survive the exec; the program gets defaults.
void reset_signals() {
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) signal(signal_number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

[[noreturn]] void run_program(const ChildPlan& plan) {
    [[maybe_unused]] const int entered = plan.directory != nullptr ? chdir(plan.directory) : 0;
    const int null_fd = open("/dev/null", O_RDONLY);
    if (null_fd > 0) {
        dup2(null_fd, 0);
        close(null_fd);
    }
    reset_signals();
    close_inherited_descriptors(plan);
    execv(plan.program, plan.argv);
    report_and_exit(plan.status_fd, errno);
}

[[noreturn]] void run_middle_child(const ChildPlan& plan) {
    if (setsid() < 0) report_and_exit(plan.status_fd, errno);
    const pid_t program_pid = fork();
    if (program_pid < 0) report_and_exit(plan.status_fd, errno);
    if (program_pid == 0) run_program(plan);
    _exit(0);
}

int highest_descriptor() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 65535;
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 1U << 20)) - 1;
}

// The exec status: 0 when the pipe closed empty (the program runs), else the child's errno.
int read_exec_status(int fd) {
    int error = 0;
    auto* bytes = reinterpret_cast<char*>(&error);
    std::size_t received = 0;
    while (received < sizeof error) {
        const ssize_t n = read(fd, bytes + received, sizeof error - received);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        received += static_cast<std::size_t>(n);
    }
    return received == sizeof error ? error : 0;
}

void reap(pid_t pid) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

std::error_code start_detached(const std::string& program, const std::vector<std::string>& args,
                               const std::string& directory) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    int status_pipe[2];
    if (pipe2(status_pipe, O_CLOEXEC) != 0) return {errno, std::system_category()};
    const ChildPlan plan{program.c_str(), argv.data(), directory.empty() ? nullptr : directory.c_str(),
                         status_pipe[1], highest_descriptor()};

    const pid_t middle_pid = fork();
    if (middle_pid < 0) {
        const int error = errno;
        close(status_pipe[0]);
        close(status_pipe[1]);
        return {error, std::system_category()};
    }
    if (middle_pid == 0) run_middle_child(plan);

    close(status_pipe[1]);
    const int error = read_exec_status(status_pipe[0]);
    close(status_pipe[0]);
    reap(middle_pid);
    if (error != 0) return {error, std::system_category()};
    return {};
}

}  // namespace tavilune
