#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavilune {

// The Icon= value of a .desktop file's [Desktop Entry] group; empty when it has none.
std::string desktop_entry_icon(const std::filesystem::path& file);

// The program an Exec= value starts: its first word, without quotes.
std::string exec_program(const std::string& exec);

// The Icon= of the first installed application entry whose Exec program is `program`, or,
// for entries naming a bare program, the program's file name. The entries are read once.
class ApplicationIcons {
public:
    explicit ApplicationIcons(std::vector<std::filesystem::path> application_dirs);

    std::optional<std::string> icon_for(const std::filesystem::path& program);

private:
    void read_entries();

    std::vector<std::filesystem::path> dirs_;
    bool read_ = false;
    std::unordered_map<std::string, std::string> icon_by_program_;
};

}  // namespace tavilune
