#pragma once

#include "core/ports/choosers.h"

#include <string>
#include <vector>

namespace tavilune {

// What "Browse..." writes for a chosen file, by the rule of the Linux desktop.
struct LinuxBrowsedFields {
    std::string command;
    std::string start_in;
    std::string name;
};

// `file_name` is the chosen file's full path; its case is kept, as Linux file names are
// case-sensitive. A desktop entry is named by its Name= and starts in its Path= (the empty
// text when it has none). Any other file is named by its file name without the extension
// and starts in its folder ("/" for a file in "/"), except a program in a system folder,
// which starts in the empty text: its folder says nothing about where it should work.
LinuxBrowsedFields linux_browsed_fields(const std::string& file_name);

// The kinds of file "Browse..." offers: the program's own list, then the installed
// applications of this desktop.
std::vector<FileFilter> browse_filters();

// Where the chooser of "Browse..." opens: the folder of `command` when it names an existing
// one, else the folder of the installed applications' desktop entries.
std::string chooser_start_folder(const std::string& command);

}  // namespace tavilune
