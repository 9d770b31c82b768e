#pragma once

#include <string>
#include <system_error>

namespace tavilune {

// What counts as a program on this system, for launching and for icons alike: a regular
// file this process may execute that the kernel runs itself, an ELF program or a script that
// begins with "#!", whatever its name ("firefox", "Foo.AppImage", "run.sh", "python3.11"),
// or one it may execute but not read (mode 0711). Documents on FAT or NTFS, which carry the
// execute mark whatever they hold, are no programs, nor is a script without "#!" or a
// program of another system.
bool is_program_file(const std::string& file);

// The same, telling in `unreadable` why an executable file could not be read to tell (no
// descriptor left); such a file does not count.
bool is_program_file(const std::string& file, std::error_code& unreadable);

}  // namespace tavilune
