#include "desktop/xdg/linux_shell.h"

#include "desktop/xdg/open_command.h"

#include <unistd.h>

namespace tavilune {

void LinuxShell::beep() { notices_.beep(); }

void LinuxShell::change_directory(const std::string& path) {
    if (path.find('\0') != std::string::npos) return;
    // A directory that cannot be entered leaves the current one as it was.
    [[maybe_unused]] const int entered = chdir(path.c_str());
}

void LinuxShell::open(const std::string& command, const std::string& argument, const std::string& start_in) {
    // A failed exec is reported later, from the watcher, which the notices outlive.
    open_command(command, argument, start_in, watcher_, [&notices = notices_, command](const OpenFailure& failure) {
        notices.cannot_start(command, failure.reason);
    });
}

}  // namespace tavilune
