/*
 * Builds the search folders and the theme order from the XDG base directory variables, putting the
 * user's data folder ahead of the system ones.
 */
#include "desktop/xdg/desktop_search.h"

#include <cstdlib>
#include <sstream>

namespace tavilune {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<std::filesystem::path> data_dirs() {
    std::vector<std::filesystem::path> dirs;
    const std::string home = environment("HOME");
    const std::string data_home = environment("XDG_DATA_HOME");
    // XDG_DATA_HOME replaces ~/.local/share instead of adding to it; when neither is available, no
    // user data folder is searched.
    if (!data_home.empty())
        dirs.emplace_back(data_home);
    else if (!home.empty())
        dirs.push_back(std::filesystem::path(home) / ".local" / "share");
    std::string system_dirs = environment("XDG_DATA_DIRS");
    // An unset or empty XDG_DATA_DIRS takes the standard default; empty items from doubled or
    // trailing colons are skipped.
    if (system_dirs.empty()) system_dirs = "/usr/local/share:/usr/share";
    std::istringstream list(system_dirs);
    for (std::string dir; std::getline(list, dir, ':');)
        if (!dir.empty()) dirs.emplace_back(dir);
    return dirs;
}

}  // namespace

DesktopSearch desktop_search_from_environment(const std::string& desktop_theme) {
    DesktopSearch search;
    const std::string home = environment("HOME");
    if (!home.empty()) search.icon_dirs.push_back(std::filesystem::path(home) / ".icons");
    for (const auto& dir : data_dirs()) {
        search.icon_dirs.push_back(dir / "icons");
        search.pixmap_dirs.push_back(dir / "pixmaps");
        search.application_dirs.push_back(dir / "applications");
        search.mime_dirs.push_back(dir / "mime");
    }
    // A theme is never listed twice: "Adwaita", "hicolor" and an empty name all give Adwaita then
    // hicolor, and hicolor always stays last.
    if (!desktop_theme.empty() && desktop_theme != "hicolor") search.themes.push_back(desktop_theme);
    if (desktop_theme != "Adwaita") search.themes.emplace_back("Adwaita");
    search.themes.emplace_back("hicolor");
    return search;
}

}  // namespace tavilune
