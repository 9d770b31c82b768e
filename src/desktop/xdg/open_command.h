#pragma once

#include "os/posix/child_watcher.h"

#include <functional>
#include <string>

namespace tavilune {

// Why a command could not be started, as a sentence for the user.
struct OpenFailure {
    std::string reason;
};

// Told, at most once per command, that it could not be started.
using OpenFailureReport = std::function<void(const OpenFailure&)>;

// "Open" on the Linux desktop, never through a shell and never waiting:
// - a URL (scheme:..., unless a file of that name exists), any folder, and any existing
//   file that is neither executable nor a desktop entry go to xdg-open; `argument` is not
//   passed;
// - a desktop entry (*.desktop) starts its Exec line with the words of `argument` appended,
//   in a terminal (x-terminal-emulator -e) when it asks for one;
// - an executable file (a bare name is looked up on PATH first, then taken relative to
//   the current directory) starts with the words of `argument` (split_argument);
//   when it turns out to be no program the kernel can run, xdg-open opens it instead.
// The program runs in `start_in` when that is an existing directory, else in the current
// one (a desktop entry's own Path= when `start_in` is empty); what starts is handed to
// `watcher`. Never waits for an exec: a command that cannot be started is reported before
// returning, or from `watcher` when its exec fails; xdg-open shows its own errors.
void open_command(const std::string& command, const std::string& argument, const std::string& start_in,
                  ChildWatcher& watcher, OpenFailureReport report);

}  // namespace tavilune
