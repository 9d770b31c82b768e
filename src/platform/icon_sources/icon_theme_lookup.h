#pragma once

#include "platform/icon_sources/desktop_search.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavilune {

// Finds the file of a named icon, as near 32 pixels as the themes have it: the first theme
// of the search (its inherited themes right after it) that has the name wins; then the loose
// pixmap folders. Each theme's folders are listed once, on first use.
class IconThemeLookup {
public:
    explicit IconThemeLookup(DesktopSearch search);

    std::optional<std::filesystem::path> find(const std::string& name);

private:
    struct Found {
        int distance;
        std::size_t order;  // folder, then base folder, then extension
        std::filesystem::path file;
    };
    using ThemeIndex = std::unordered_map<std::string, Found>;

    const std::vector<std::string>& theme_chain();
    const ThemeIndex& theme_index(const std::string& theme);
    void add_inherited(const std::string& theme, int depth, std::vector<std::string>& chain);
    std::filesystem::path index_file_of(const std::string& theme) const;

    DesktopSearch search_;
    std::optional<std::vector<std::string>> chain_;
    std::map<std::string, ThemeIndex> indexes_;
};

}  // namespace tavilune
