/*
 * Chains classify_command, plan_launch and start_detached, returning the first OpenFailure
 * unchanged; only a successful start yields the child's pid.
 */
#include "desktop/xdg/open_command.h"

#include "desktop/xdg/command_kind.h"
#include "desktop/xdg/launch_plan.h"
#include "os/posix/detached_process.h"

namespace tavilune {

OpenOutcome open_command(const OpenRequest& request) {
    const Classification classified = classify_command(request);
    if (const auto* failed = std::get_if<OpenFailure>(&classified)) return *failed;
    const LaunchPlan plan = plan_launch(std::get<CommandTarget>(classified), request);
    if (const auto* failed = std::get_if<OpenFailure>(&plan)) return *failed;
    const StartResult started = start_detached(std::get<DetachedStart>(plan));
    // A start error becomes a failure that carries the system's message for that error.
    if (started.error) return OpenFailure{started.error.message()};
    return started.pid;
}

}  // namespace tavilune
