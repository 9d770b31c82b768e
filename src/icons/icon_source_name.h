#pragma once

#include <string>

namespace tavilune {

// The bare name whose first icon stands for "some program" when nothing better is found.
inline constexpr const char* generic_program_file = "winver.exe";

// Whether `file` is worth asking the icon service for an icon: its ending (compared in lower
// case) is that of an icon, image, program, library or desktop entry, or it is an executable
// file without an extension.
bool names_icon_source(const std::string& file);

// A regular file with an execute permission and no extension: an ELF program or a script.
bool is_executable_without_extension(const std::string& file);

}  // namespace tavilune
