#pragma once

#include "desktop/xdg/open_command.h"

#include <string>
#include <variant>

namespace tavilune {

// What a slot's command names, as "Open" finds it.
enum class CommandKind { url, folder, desktop_entry, program, document };

struct CommandTarget {
    CommandKind kind;
    std::string location;  // the file or folder found, made absolute; for a URL the URL itself
};

using Classification = std::variant<CommandTarget, OpenFailure>;

// What `request.command` names, with the PATH, environment and current directory of
// `request.context`. Nothing, or a NUL in the command or its argument, cannot be opened.
// A bare name is first looked up on PATH, then taken relative to the current directory, as
// is a name holding '/'. Where nothing is there, a command in the form of a URL (is_url)
// is one; else the reason: that a program on PATH could not be read to tell, or why
// nothing is there. What is there is, in this order: a folder; a desktop entry (a regular
// file whose name ends in .desktop, whatever it holds); a program (is_program_file); a file
// that could not be read to tell, which is the reason; a document.
Classification classify_command(const OpenRequest& request);

}  // namespace tavilune
