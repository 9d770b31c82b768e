#pragma once

#include "core/formats/desktop_entry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune {

// The words a program starts with on the Linux desktop, args[0] first. A slot's argument
// always comes last, split by split_argument.

// A program named by a slot's command: the command as typed, then the argument's words.
std::vector<std::string> program_words(const std::string& command, std::string_view argument);

// A desktop entry's Exec line (split_exec_line with `values`), then the argument's words;
// empty when the line is malformed.
std::optional<std::vector<std::string>> desktop_entry_words(std::string_view exec, const ExecFieldValues& values,
                                                            std::string_view argument);

// `words`, a program and its arguments, run in `terminal` ("terminal -e program ...").
// Their program becomes `program`, the file it was found as, since the terminal would look
// its name up again on its own PATH and in its own working folder.
std::vector<std::string> terminal_words(const std::string& terminal, const std::string& program,
                                        std::vector<std::string> words);

}  // namespace tavilune
