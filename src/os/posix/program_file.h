#pragma once

#include <string>

namespace tavilune {

// What counts as a program on this system: a regular file with an execute permission that
// the kernel runs itself, an ELF program or a script that begins with "#!", whatever its
// name ("firefox", "Foo.AppImage", "run.sh", "python3.11"). Documents on FAT or NTFS, which
// carry the execute mark whatever they hold, are no programs.
bool is_program_file(const std::string& file);

}  // namespace tavilune
