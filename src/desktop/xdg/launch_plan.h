#pragma once

#include "desktop/xdg/command_kind.h"
#include "desktop/xdg/open_command.h"
#include "os/posix/detached_process.h"

#include <variant>

namespace tavilune {

// What start_detached is to be handed for a command, or why nothing can be started.
using LaunchPlan = std::variant<DetachedStart, OpenFailure>;

// How `target`, what `request.command` was found to be, is started, with the environment,
// PATH and current directory of `request.context`:
// - a URL, folder or document: xdg-open with it alone, never the argument;
// - a program: the file found, with the command as typed and the argument's words
//   (program_words);
// - a desktop entry: its Exec line with its %i %c %k and the argument's words
//   (desktop_entry_words); its program a bare name looked up on PATH or a name with '/'
//   taken relative to the current directory; in x-terminal-emulator when the entry asks
//   for a terminal (terminal_words).
// It runs in `request.start_in` (for a desktop entry, else in its Path=) when that is an
// existing folder, else in the current directory.
LaunchPlan plan_launch(const CommandTarget& target, const OpenRequest& request);

}  // namespace tavilune
