#pragma once

#include <string>

namespace tavilune {

enum class StandardStream { output, error };

// Writes the UTF-8 text to the program's standard output or error as the one who started it
// handed them over (a pipe, a file, a console); false when there is none, as for a program
// started from the desktop.
bool write_to(StandardStream stream, const std::string& text);

}  // namespace tavilune
