#pragma once

#include "os/posix/launch_context.h"

#include <string>
#include <variant>
#include <sys/types.h>

namespace tavilune {

// A slot's "Open", with the bar's current directory and environment at the click.
struct OpenRequest {
    std::string command;
    std::string argument;
    std::string start_in;
    LaunchContext context;
};

// Why a command could not be started, as a sentence for the user.
struct OpenFailure {
    std::string reason;
};

// The process that was started, for the caller to reap, or why none could be.
using OpenOutcome = std::variant<pid_t, OpenFailure>;

// "Open" on the Linux desktop, never through a shell, waiting for nothing but the exec:
// - a URL (scheme:..., unless a file of that name exists), any folder, and any existing
//   file that is neither a program (is_program_file) nor a desktop entry go to xdg-open;
//   `argument` is not passed;
// - a desktop entry (*.desktop) starts its Exec line, its %i %c %k standing for its own
//   Icon=, Name= and file, with the words of `argument` appended, in a terminal
//   (x-terminal-emulator -e) when it asks for one;
// - a program (a bare name is looked up on PATH first, then taken relative to the current
//   directory) starts with the words of `argument` (split_argument).
// PATH, the environment and the current directory are those of `request.context`, never
// the bar's of the moment. The program runs in `start_in` when that is an existing
// directory, else in the current one (a desktop entry's own Path= when `start_in` is
// empty). xdg-open shows its own errors.
// In three steps: what the command is (classify_command), what to start for it
// (plan_launch), and one start_detached.
OpenOutcome open_command(const OpenRequest& request);

}  // namespace tavilune
