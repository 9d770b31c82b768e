// A launch clones the bar without copying its memory and, unlike posix_spawn, without
// waiting for the exec, so the exec's cost lands on the child and not on the bar's event
// loop. The child shares the bar's memory: it records a failed exec in the plan, and a
// close-on-exec status pipe reaches its end once the child has exec'd or ended, which is
// when its stack and the strings it reads may go.
#include "os/posix/detached_process.h"

#include "os/posix/detached_child.h"
#include "os/posix/raw_syscall.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

extern char** environ;

namespace tavilune {
namespace {

constexpr std::size_t child_stack_size = 64 * 1024;

std::error_code system_error(int error) { return {error, std::system_category()}; }

// Copies of `texts` and the null-ended array of pointers to them that exec takes.
class ExecStrings {
public:
    explicit ExecStrings(std::vector<std::string> texts) : texts_(std::move(texts)) {
        pointers_.reserve(texts_.size() + 1);
        for (std::string& text : texts_) pointers_.push_back(text.data());
        pointers_.push_back(nullptr);
    }
    char* const* get() const { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};

std::vector<std::string> current_environment() {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
    return variables;
}

int descriptor_limit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1024 * 1024;
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 1024 * 1024));
}

// The child's stack, above a page that faults, so that an overflow ends the child instead
// of writing into the bar's memory.
class ChildStack {
public:
    ChildStack() : guard_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
        void* base = mmap(nullptr, guard_ + child_stack_size, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (base == MAP_FAILED) return;
        base_ = static_cast<char*>(base);
        mprotect(base_, guard_, PROT_NONE);
    }
    ~ChildStack() {
        if (base_ != nullptr) munmap(base_, guard_ + child_stack_size);
    }
    ChildStack(const ChildStack&) = delete;
    ChildStack& operator=(const ChildStack&) = delete;
    explicit operator bool() const { return base_ != nullptr; }
    void* top() const { return base_ + guard_ + child_stack_size; }

private:
    std::size_t guard_;
    char* base_ = nullptr;
};

// One start: what its child reads, kept until the child no longer does.
class DetachedStart {
public:
    DetachedStart(const std::string& program, const std::vector<std::string>& args, const std::string& directory)
        : program_(program), directory_(directory), argv_(args), envp_(current_environment()) {
        plan_.program = program_.c_str();
        plan_.argv = argv_.get();
        plan_.envp = envp_.get();
        plan_.directory = directory_.empty() ? nullptr : directory_.c_str();
        plan_.descriptor_limit = descriptor_limit();
    }
    ~DetachedStart() {
        if (status_read_ < 0) return;
        // Only at the watcher's end: the child may still be running on this stack.
        while (!status_ended()) {
            pollfd status{status_read_, POLLIN, 0};
            poll(&status, 1, -1);
        }
        close(status_read_);
    }
    DetachedStart(const DetachedStart&) = delete;
    DetachedStart& operator=(const DetachedStart&) = delete;

    // The pipe's read end is the bar's; the write end goes to the child only, above 2 so
    // that the child's stdin cannot take its place.
    bool open_status_pipe() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
        int write_end = ends[1];
        if (write_end <= 2) {
            write_end = fcntl(ends[1], F_DUPFD_CLOEXEC, 3);
            close(ends[1]);
        }
        if (write_end < 0) {
            close(ends[0]);
            return false;
        }
        status_read_ = ends[0];
        plan_.status_write = write_end;
        return true;
    }

    // Without a status pipe the clone waits until the child has exec'd or ended.
    pid_t clone_child() {
        if (!stack_) {
            errno = ENOMEM;
            return -1;
        }
        const int flags = CLONE_VM | SIGCHLD | (plan_.status_write < 0 ? CLONE_VFORK : 0);
        // Every signal, glibc's own too (which pthread_sigmask leaves out), is blocked until
        // the child has put back the default actions: a handler of the bar must not run in it.
        sigset_t all;
        sigset_t previous;
        sigfillset(&all);
        raw_syscall(SYS_rt_sigprocmask, SIG_SETMASK, reinterpret_cast<long>(&all), reinterpret_cast<long>(&previous),
                    kernel_sigset_size);
        const pid_t pid = clone(run_detached_child, stack_.top(), flags, &plan_);
        const int error = errno;
        raw_syscall(SYS_rt_sigprocmask, SIG_SETMASK, reinterpret_cast<long>(&previous), 0, kernel_sigset_size);
        if (plan_.status_write >= 0) close(plan_.status_write);
        errno = error;
        return pid;
    }

    int status_read() const { return status_read_; }

    // Reads what the pipe holds without waiting; true once it has reached its end.
    bool status_ended() {
        char ignored = 0;
        ssize_t read_bytes = 0;
        do {
            read_bytes = read(status_read_, &ignored, 1);
        } while (read_bytes < 0 && errno == EINTR);
        return read_bytes == 0;
    }

    std::error_code exec_error() const {
        const int error = plan_.exec_error.load(std::memory_order_acquire);
        return error == 0 ? std::error_code() : system_error(error);
    }

private:
    std::string program_;
    std::string directory_;
    ExecStrings argv_;
    ExecStrings envp_;
    ChildStack stack_;
    ChildPlan plan_;
    int status_read_ = -1;
};

}  // namespace

void start_detached(const std::string& program, const std::vector<std::string>& args, const std::string& directory,
                    ChildWatcher& watcher, StartOutcome outcome) {
    auto start = std::make_shared<DetachedStart>(program, args, directory);
    const bool watched = start->open_status_pipe();
    const pid_t pid = start->clone_child();
    if (pid < 0) return outcome(system_error(errno));
    watcher.reap_when_ended(pid);
    if (!watched) return outcome(start->exec_error());
    const int status_read = start->status_read();
    watcher.watch_readable(status_read, [start = std::move(start), outcome = std::move(outcome)] {
        if (!start->status_ended()) return Watching::goes_on;
        outcome(start->exec_error());
        return Watching::ends;
    });
}

}  // namespace tavilune
