#pragma once

#include "core/ports/desktop_notices.h"
#include "core/ports/shell.h"
#include "os/posix/child_watcher.h"

namespace tavilune {

// The launching shell of the Linux desktop: open_command, with a notice when a command
// cannot be started at all, and every started program followed by `watcher`.
class LinuxShell final : public Shell {
public:
    LinuxShell(DesktopNotices& notices, ChildWatcher& watcher) : notices_(notices), watcher_(watcher) {}

    void beep() override;
    void change_directory(const std::string& path) override;
    void open(const std::string& command, const std::string& argument, const std::string& start_in) override;

private:
    DesktopNotices& notices_;
    ChildWatcher& watcher_;
};

}  // namespace tavilune
