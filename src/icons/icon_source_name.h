#pragma once

#include <string>

namespace tavilune {

// The bare name whose first icon stands for "some program" when nothing better is found.
inline constexpr const char* generic_program_file = "winver.exe";

// Whether `file` is worth asking the icon service for an icon: its ending (compared in lower
// case) is that of an icon, image, program, library or desktop entry, or it is a program.
bool names_icon_source(const std::string& file);

// A regular file with an execute permission that the kernel runs itself, an ELF program or
// a script that begins with "#!", whatever its name ("firefox", "Foo.AppImage", "run.sh",
// "python3.11"). Documents on FAT or NTFS, which carry the execute mark whatever they
// hold, are no programs.
bool is_program_file(const std::string& file);

}  // namespace tavilune
