#pragma once

#include "core/ports/desktop_notices.h"
#include "core/ports/shell.h"

namespace tavilune {

// Launching through the Windows shell: the current drive and folder change as the bar asks,
// then ShellExecuteExW opens the command with the verb "open". The call returns once the
// shell has started the program or opened the document; nothing waits for its window. A
// command the shell cannot open is told through the notices with the system's reason.
// The calling thread must have initialised COM as a single-threaded apartment.
class WindowsShell final : public Shell {
public:
    explicit WindowsShell(DesktopNotices& notices);

    void beep() override;
    // First the current drive becomes the one the path's first character names, then the
    // current folder becomes the path; a step that fails is passed over.
    void change_directory(const std::string& path) override;
    // The argument goes to the program unchanged, as one text.
    void open(const std::string& command, const std::string& argument, const std::string& start_in) override;

private:
    DesktopNotices& notices_;
};

}  // namespace tavilune
