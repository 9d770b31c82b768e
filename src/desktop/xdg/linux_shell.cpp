/*
 * Carries out the bar's shell requests on Linux: a beep goes through the notices, a directory
 * change goes to the process, and an open is done off the UI thread. open captures the launch
 * context at the call and runs open_command on the launch thread. It then posts the outcome back
 * to the UI thread, where a pid goes to the watcher and a failure to a notice.
 */
#include "desktop/xdg/linux_shell.h"

#include "desktop/xdg/open_command.h"

#include <unistd.h>

#include <utility>

namespace tavilune {

void LinuxShell::beep() { notices_.beep(); }

void LinuxShell::change_directory(const std::string& path) {
    // chdir would see only the text before a NUL, which is not the folder that was asked for.
    if (path.find('\0') != std::string::npos) return;
    // A directory that cannot be entered leaves the current one as it was.
    [[maybe_unused]] const int entered = chdir(path.c_str());
}

void LinuxShell::open(const std::string& command, const std::string& argument, const std::string& start_in) {
    // The directory and environment are taken now, so a change made before the launch thread runs
    // does not affect this open.
    OpenRequest request{command, argument, start_in, current_launch_context()};
    // The lambda captures the four references, not `this`, and the outer lambda holds the request
    // by value.
    launch_thread_.run([request = std::move(request), &ui_thread = ui_thread_, &watcher = watcher_,
                        &notices = notices_] {
        auto outcome = open_command(request);
        // The command is copied into the posted lambda because the launch thread's lambda and its
        // request may be gone by the time the UI thread runs it.
        ui_thread.post([outcome = std::move(outcome), command = request.command, &watcher, &notices] {
            if (const pid_t* started = std::get_if<pid_t>(&outcome)) return watcher.reap_when_ended(*started);
            notices.cannot_start(command, std::get<OpenFailure>(outcome).reason);
        });
    });
}

}  // namespace tavilune
