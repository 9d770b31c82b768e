#pragma once

#include "core/ports/choosers.h"

namespace tavilune {

// Qt's open-file chooser, modal over the dialog that is open. "*.*" is every file, as it is
// on the desktop the pattern comes from.
class QtFileChooser final : public FileChooser {
public:
    std::optional<std::string> choose_file(const std::string& title, const std::vector<FileFilter>& filters,
                                           const std::string& start_folder) override;
};

}  // namespace tavilune
