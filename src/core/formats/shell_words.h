#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune {

// Splits `text` into words the way a POSIX shell quotes them, and does nothing else a
// shell does: single quotes keep everything literally; double quotes keep everything but
// a backslash before $ ` " \ or a newline; an unquoted backslash keeps the next character
// (and drops a backslash-newline pair); unquoted blanks (space, tab, newline) separate
// words. Variables, globbing, substitutions, redirections and operators are not
// interpreted: `;`, `|`, `$(...)` and the like stay in the words as they are.
// Empty when a quote is not closed or the text ends in a lone backslash.
std::optional<std::vector<std::string>> split_shell_words(std::string_view text);

// The words of a slot's argument: split by shell quoting when the text splits, otherwise
// (an apostrophe as in "It's here", a trailing backslash) split on blanks with every
// character kept as typed, so that what a user types always launches.
std::vector<std::string> split_argument(std::string_view text);

}  // namespace tavilune
