#include "os/posix/detached_child.h"

#include "os/posix/raw_syscall.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>

namespace tavilune {
namespace {

// A kernel sigaction of zeros is SIG_DFL with no flags and an empty mask, whatever the
// layout; it is large enough for every layout.
constexpr unsigned long default_action[4] = {};
constexpr unsigned long no_signals = 0;
constexpr int highest_signal = 64;

long to_long(const void* pointer) { return reinterpret_cast<long>(pointer); }

[[noreturn]] void fail(ChildPlan& plan, long result) {
    plan.exec_error.store(static_cast<int>(-result), std::memory_order_release);
    raw_syscall(SYS_exit_group, 127);
    __builtin_unreachable();
}

// The bar's handlers would run in its own memory; an ignored signal would stay ignored
// through the exec. Signals are blocked until every one is back to its default.
void reset_signals() {
    for (int signal = 1; signal <= highest_signal; ++signal)
        raw_syscall(SYS_rt_sigaction, signal, to_long(default_action), 0, kernel_sigset_size);
}

bool closed_by_range(long first, long last) { return raw_syscall(SYS_close_range, first, last, 0) == 0; }

void close_inherited_descriptors(const ChildPlan& plan) {
    const int keep = plan.status_write;
    const long last = static_cast<long>(~0U);
    const bool closed = keep < 0 ? closed_by_range(3, last)
                                 : (keep == 3 || closed_by_range(3, keep - 1)) && closed_by_range(keep + 1, last);
    if (closed) return;
    // Kernels before 5.9 have no close_range.
    for (int fd = 3; fd < plan.descriptor_limit; ++fd)
        if (fd != keep) raw_syscall(SYS_close, fd);
}

// After the other descriptors are closed, so that /dev/null opens even when the bar has
// none left.
long open_stdin_on_dev_null() {
    const long null = raw_syscall(SYS_openat, AT_FDCWD, to_long("/dev/null"), O_RDONLY);
    if (null <= 0) return null;
    const long moved = raw_syscall(SYS_dup3, null, 0, 0);
    raw_syscall(SYS_close, null);
    return moved;
}

}  // namespace

int run_detached_child(void* plan_pointer) {
    ChildPlan& plan = *static_cast<ChildPlan*>(plan_pointer);
    reset_signals();
    raw_syscall(SYS_setsid);
    // A directory that cannot be entered is passed over.
    if (plan.directory != nullptr) raw_syscall(SYS_chdir, to_long(plan.directory));
    close_inherited_descriptors(plan);
    if (const long result = open_stdin_on_dev_null(); result < 0) fail(plan, result);
    raw_syscall(SYS_rt_sigprocmask, SIG_SETMASK, to_long(&no_signals), 0, kernel_sigset_size);
    fail(plan, raw_syscall(SYS_execve, to_long(plan.program), to_long(plan.argv), to_long(plan.envp)));
}

}  // namespace tavilune
