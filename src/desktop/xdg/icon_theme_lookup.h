#pragma once

#include "core/icons/icon_fit.h"
#include "desktop/xdg/consulted_files.h"
#include "desktop/xdg/desktop_search.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavilune {

// Finds the file of a named icon to draw at `side` x `side` device pixels: the first theme
// of the search (its inherited themes right after it) that has the name wins; then the loose
// pixmap folders. Each theme's folders are listed once, on first use. At most 64 themes,
// inherited ones included, are searched.
class IconThemeLookup {
public:
    IconThemeLookup(DesktopSearch search, int side);

    // Adds to `consulted` the index files, theme folders and loose files that the answer
    // depends on, whether or not they were read for this very call.
    std::optional<std::filesystem::path> find(const std::string& name, ConsultedFiles& consulted);

private:
    struct Found {
        IconFit fit;
        std::size_t order;  // folder, then base folder, then extension
        std::filesystem::path file;
    };
    struct ThemeIndex {
        std::unordered_map<std::string, Found> icons;
        ConsultedFiles consulted;
    };

    const std::vector<std::string>& theme_chain();
    const ThemeIndex& theme_index(const std::string& theme);
    void add_inherited(const std::string& theme, int depth, std::vector<std::string>& chain);
    std::filesystem::path index_file_of(const std::string& theme, ConsultedFiles& consulted) const;

    DesktopSearch search_;
    int side_;
    std::optional<std::vector<std::string>> chain_;
    ConsultedFiles chain_consulted_;
    std::map<std::string, ThemeIndex> indexes_;
};

}  // namespace tavilune
