#pragma once

#include "core/model/slot_table.h"

#include <optional>
#include <string>

namespace tavilune {

// What "Browse..." writes for the file the Windows chooser gives, in the order it writes
// them; the icon file is emptied after the command. The start-in folder is the lower-cased
// path up to the separator before the file's title; the name is the title without its last
// four characters, whatever they are ("README.HTML" gives "README."). A path without a
// separator has no start-in folder and a title shorter than four characters no name: that
// step fails and ends the handler, so a field that is missing here, and every one after
// it, keeps its text, and so do the preview and the icon number.
struct BrowsedFields {
    std::string command;
    std::optional<std::string> start_in;
    std::optional<std::string> name;  // only with a start-in folder
};

// `lowered_path` is `path` lower-cased by the system, character for character. Lengths count
// characters, not bytes.
BrowsedFields windows_browsed_fields(const std::string& path, const std::string& lowered_path);

// A button for a file, folder or document dropped on the bar: the fields "Browse..." gives an
// empty button for it; those it does not give stay empty.
Slot slot_of_browsed_fields(const BrowsedFields& fields);

}  // namespace tavilune
