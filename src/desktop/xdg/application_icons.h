#pragma once

#include "desktop/xdg/consulted_files.h"

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavilune {

// The Icon= of the first installed application entry whose Exec program is `program`, or,
// for entries naming a bare program, the program's file name. The entries are read once;
// an entry with a malformed Exec line names no program.
class ApplicationIcons {
public:
    explicit ApplicationIcons(std::vector<std::filesystem::path> application_dirs);

    // Adds to `consulted` the folders listed and the entries read, on every call.
    std::optional<std::string> icon_for(const std::filesystem::path& program, ConsultedFiles& consulted);

private:
    void read_entries();

    std::vector<std::filesystem::path> dirs_;
    bool read_ = false;
    ConsultedFiles consulted_;
    std::unordered_map<std::string, std::string> icon_by_program_;
};

}  // namespace tavilune
