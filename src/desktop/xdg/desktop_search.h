#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tavilune {

// Where the desktop keeps icon themes, loose icons, application entries and its database of
// file types, in the order they are searched, and which themes are searched in which order.
struct DesktopSearch {
    std::vector<std::filesystem::path> icon_dirs;         // each holds one folder per theme
    std::vector<std::filesystem::path> pixmap_dirs;       // loose icons outside any theme
    std::vector<std::filesystem::path> application_dirs;  // .desktop entries
    std::vector<std::string> themes;                      // before the themes these inherit
    std::vector<std::filesystem::path> mime_dirs;         // the shared MIME-info database
};

// The standard folders from HOME, XDG_DATA_HOME and XDG_DATA_DIRS. The themes are the one
// the desktop names, when it names one, then Adwaita, then hicolor, so that lookups work on
// a bare X server too.
DesktopSearch desktop_search_from_environment(const std::string& desktop_theme);

}  // namespace tavilune
