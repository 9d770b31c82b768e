#pragma once

#include "core/launch/launch_thread.h"
#include "core/ports/desktop_notices.h"
#include "core/ports/shell.h"
#include "core/ports/ui_thread.h"
#include "os/posix/child_watcher.h"

namespace tavilune {

// The launching shell of the Linux desktop. `open` takes the bar's current directory and
// environment and returns; open_command runs on `launch_thread`, and its outcome comes back
// through `ui_thread`: the started program goes to `watcher`, a command that cannot be
// started to a notice. All four must outlive the shell, and `launch_thread` must end
// before `ui_thread` goes.
class LinuxShell final : public Shell {
public:
    LinuxShell(DesktopNotices& notices, ChildWatcher& watcher, UiThread& ui_thread, LaunchThread& launch_thread)
        : notices_(notices), watcher_(watcher), ui_thread_(ui_thread), launch_thread_(launch_thread) {}

    void beep() override;
    void change_directory(const std::string& path) override;
    void open(const std::string& command, const std::string& argument, const std::string& start_in) override;

private:
    DesktopNotices& notices_;
    ChildWatcher& watcher_;
    UiThread& ui_thread_;
    LaunchThread& launch_thread_;
};

}  // namespace tavilune
