#pragma once

#include <optional>
#include <string>

namespace tavilune {

// What "Browse..." writes for a chosen file, in the order it writes it. A field left empty
// (nullopt) was not reached: its step failed, and every later step is skipped.
struct BrowseFields {
    std::string command;
    std::optional<std::string> start_in;
    std::optional<std::string> name;
};

// `file_name` is the chosen file's full path. Its case is kept: Linux file names are
// case-sensitive. The directory is the path without its last "/" and the name after it,
// so a file in "/" starts in the empty text. A .desktop file is named by its Name= key.
BrowseFields browse_fields(const std::string& file_name);

}  // namespace tavilune
