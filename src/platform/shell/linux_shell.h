#pragma once

#include "launch/shell.h"
#include "platform/shell/child_reaper.h"
#include "platform/shell/desktop_notices.h"

namespace tavilune {

// The launching shell of the Linux desktop: open_command, with a notice when a command
// cannot be started at all, and every started program left to `reaper`.
class LinuxShell final : public Shell {
public:
    LinuxShell(DesktopNotices& notices, ChildReaper& reaper) : notices_(notices), reaper_(reaper) {}

    void beep() override;
    void change_directory(const std::string& path) override;
    void open(const std::string& command, const std::string& argument, const std::string& start_in) override;

private:
    DesktopNotices& notices_;
    ChildReaper& reaper_;
};

}  // namespace tavilune
