#pragma once

#include <atomic>

namespace tavilune {

// Everything the child of a launch reads between the clone and its exec, prepared by the
// bar beforehand. The child shares the bar's memory and runs beside it, so it allocates
// nothing, takes no lock and calls no C library function; this plan, and what it points
// to, must stay alive until the child has exec'd or ended.
struct ChildPlan {
    const char* program = nullptr;
    char* const* argv = nullptr;
    char* const* envp = nullptr;
    const char* directory = nullptr;  // null: the bar's current one
    int status_write = -1;            // kept open through the exec, which closes it; -1: none
    int descriptor_limit = 0;         // the end of the descriptors to close without close_range
    std::atomic<int> exec_error{0};   // why the exec failed, written by the child before it ends
};

// What the clone runs, with a ChildPlan: a session of its own, default signal actions and
// none blocked, `directory` entered when it can be, stdin on /dev/null, no descriptor of
// the bar but stdout, stderr and the status pipe's end; then the exec. When anything of
// that fails, it records why in exec_error and ends.
int run_detached_child(void* plan);

}  // namespace tavilune
