#pragma once

#include "core/model/colour.h"

#include <optional>
#include <string>
#include <vector>

namespace tavilune {

// A kind of file the open-file chooser offers: "All Files" with "*.*", "*.exe" with "*.exe".
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
};

// The desktop's open-file chooser, shown modally over the dialog that asks.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen file's full path; nothing when the user dismisses the chooser or it cannot
    // be shown. The first filter is the one offered first.
    virtual std::optional<std::string> choose_file(const std::string& title, const std::vector<FileFilter>& filters,
                                                   const std::string& start_folder) = 0;
};

// The desktop's colour chooser, shown modally over the dialog that asks, without the part
// for defining colours of one's own.
class ColourChooser {
public:
    virtual ~ColourChooser() = default;
    // The chosen colour; nothing when the user dismisses the chooser or it cannot be shown.
    virtual std::optional<Rgb> choose_colour(Rgb start) = 0;
};

}  // namespace tavilune
