#pragma once

#include "core/launch/launch_thread.h"
#include "core/ports/desktop_notices.h"
#include "core/ports/shell.h"

namespace tavilune {

// Launching through the Windows shell: the current drive and folder change as the bar asks,
// then ShellExecuteExW opens the command with the verb "open" on `launch_thread`, so that the
// bar never waits for the shell (a slow drive, a document's program that takes its time to
// answer), let alone for the started program's window. A command the shell cannot open is
// told through `notices`, from the launch thread, with the system's reason. Both must outlive
// the shell, and `launch_thread` must end before `notices` goes.
class WindowsShell final : public Shell {
public:
    WindowsShell(DesktopNotices& notices, LaunchThread& launch_thread);

    void beep() override;
    // First the current drive becomes the one the path's first character names, then the
    // current folder becomes the path; a step that fails is passed over.
    void change_directory(const std::string& path) override;
    // The argument goes to the program unchanged, as one text. Without a start-in folder the
    // program starts in the bar's current folder of the moment of the call.
    void open(const std::string& command, const std::string& argument, const std::string& start_in) override;

private:
    DesktopNotices& notices_;
    LaunchThread& launch_thread_;
};

}  // namespace tavilune
