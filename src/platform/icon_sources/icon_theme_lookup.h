#pragma once

#include "platform/icon_sources/desktop_search.h"
#include "icons/icon_fit.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavilune {

// Finds the file of a named icon to draw at `side` x `side` device pixels: the first theme
// of the search (its inherited themes right after it) that has the name wins; then the loose
// pixmap folders. Each theme's folders are listed once, on first use.
class IconThemeLookup {
public:
    IconThemeLookup(DesktopSearch search, int side);

    std::optional<std::filesystem::path> find(const std::string& name);

private:
    struct Found {
        IconFit fit;
        std::size_t order;  // folder, then base folder, then extension
        std::filesystem::path file;
    };
    using ThemeIndex = std::unordered_map<std::string, Found>;

    const std::vector<std::string>& theme_chain();
    const ThemeIndex& theme_index(const std::string& theme);
    void add_inherited(const std::string& theme, int depth, std::vector<std::string>& chain);
    std::filesystem::path index_file_of(const std::string& theme) const;

    DesktopSearch search_;
    int side_;
    std::optional<std::vector<std::string>> chain_;
    std::map<std::string, ThemeIndex> indexes_;
};

}  // namespace tavilune
