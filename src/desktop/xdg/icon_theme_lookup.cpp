/*
 * Resolves icon names through a chain of themes built once from the search's themes and their
 * Inherits lists, then through the loose pixmap folders. A theme's index is read, and all of its
 * listed folders scanned, on first use. For each icon name the scan keeps the file that fits the
 * requested side best, with ties going to the earlier folder, base folder and extension. The chain
 * and the indexes stay cached for the object's lifetime together with what they consulted, and
 * that list is replayed into every caller's list.
 */
#include "desktop/xdg/icon_theme_lookup.h"

#include "core/icons/file_kinds.h"
#include "desktop/xdg/desktop_files.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <sstream>
#include <system_error>

namespace tavilune {
namespace {

// Bounds the recursion through Inherits; cycles are caught separately by the already-listed check.
constexpr int max_inheritance_depth = 16;
// Real chains hold a handful of themes. Every theme searched costs file look-ups on every
// find, so an index inheriting thousands would make each icon take seconds.
constexpr std::size_t max_searched_themes = 64;

std::vector<std::string> comma_list(const std::string& text) {
    std::vector<std::string> items;
    std::istringstream list(text);
    for (std::string item; std::getline(list, item, ',');)
        if (!item.empty()) items.push_back(item);
    return items;
}

int number(const KeyFileGroup& group, const std::string& key, int fallback) {
    const auto found = group.find(key);
    if (found == group.end()) return fallback;
    return static_cast<int>(std::strtol(found->second.c_str(), nullptr, 10));
}

std::string text(const KeyFileGroup& group, const std::string& key, const std::string& fallback) {
    const auto found = group.find(key);
    return found == group.end() ? fallback : found->second;
}

bool is_vector_image(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".svg" || extension == ".svgz";
}

// How a theme folder's icon file suits an icon of `side` device pixels: a folder's images
// are its Size times its Scale wide; a scalable folder's vector images render at any side
// in its range.
IconFit fit_in_folder(const KeyFileGroup& folder, const std::filesystem::path& file, int side) {
    const int scale = std::clamp(number(folder, "Scale", 1), 1, 16);
    // A folder with Size 24 and Scale 2 holds 48-pixel images; Scale is kept within 1 to 16 and
    // Size within 0 to 4096 before they are multiplied.
    const int size = std::clamp(number(folder, "Size", 0), 0, 4096) * scale;
    // Only .svg and .svgz files in a Scalable folder count as scalable; a bitmap in such a folder
    // is judged at the folder's fixed size.
    if (text(folder, "Type", "Threshold") == "Scalable" && is_vector_image(file)) {
        // MinSize and MaxSize default to Size and are scaled the same way, so a Scalable folder
        // without them covers a range of just its own size.
        const int min_size = std::clamp(number(folder, "MinSize", size / scale), 0, 4096) * scale;
        const int max_size = std::clamp(number(folder, "MaxSize", size / scale), 0, 4096) * scale;
        return IconFit::of_vector_range(min_size, max_size, side);
    }
    return IconFit::of_image(size, side);
}

}  // namespace

IconThemeLookup::IconThemeLookup(DesktopSearch search, int side) : search_(std::move(search)), side_(side) {}

std::optional<std::filesystem::path> IconThemeLookup::find(const std::string& name, ConsultedFiles& consulted) {
    // An empty name, or one with a slash, is refused before any path is built from it.
    if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
    const std::vector<std::string>& chain = theme_chain();
    consulted.insert(consulted.end(), chain_consulted_.begin(), chain_consulted_.end());
    for (const std::string& theme : chain) {
        const ThemeIndex& index = theme_index(theme);
        // A theme's consulted files are added even when it lacks the name, since adding the icon
        // there would change the answer.
        consulted.insert(consulted.end(), index.consulted.begin(), index.consulted.end());
        if (const auto found = index.icons.find(name); found != index.icons.end()) return found->second.file;
    }
    std::error_code error;
    for (const auto& dir : search_.pixmap_dirs)
        for (const std::string_view extension : image_extensions) {
            const auto file = dir / (name + std::string(extension));
            consulted.push_back(file);
            if (std::filesystem::is_regular_file(file, error)) return file;
        }
    return std::nullopt;
}

const std::vector<std::string>& IconThemeLookup::theme_chain() {
    if (!chain_) {
        chain_.emplace();
        for (const std::string& theme : search_.themes) add_inherited(theme, 0, *chain_);
    }
    return *chain_;
}

void IconThemeLookup::add_inherited(const std::string& theme, int depth, std::vector<std::string>& chain) {
    // Depth, the theme cap and repeats are checked before adding, so a theme reached twice keeps
    // its first, earlier place.
    if (depth > max_inheritance_depth || chain.size() >= max_searched_themes ||
        std::find(chain.begin(), chain.end(), theme) != chain.end())
        return;
    chain.push_back(theme);
    // A theme with no index file, or no Icon Theme group, stays in the chain but inherits nothing.
    const KeyFile index = read_key_file(index_file_of(theme, chain_consulted_)).value_or(KeyFile{});
    const auto header = index.find("Icon Theme");
    if (header == index.end()) return;
    for (const std::string& parent : comma_list(text(header->second, "Inherits", "")))
        add_inherited(parent, depth + 1, chain);
}

std::filesystem::path IconThemeLookup::index_file_of(const std::string& theme, ConsultedFiles& consulted) const {
    std::error_code error;
    for (const auto& dir : search_.icon_dirs) {
        const auto file = dir / theme / "index.theme";
        consulted.push_back(file);
        // The first base folder that holds the index wins; every path tried is consulted, since
        // creating an earlier one would change which index is read.
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return {};
}

const IconThemeLookup::ThemeIndex& IconThemeLookup::theme_index(const std::string& theme) {
    if (const auto known = indexes_.find(theme); known != indexes_.end()) return known->second;
    // The map entry is created before reading, so a theme without an index is cached as empty and
    // is not read again.
    ThemeIndex& index = indexes_[theme];
    const KeyFile file = read_key_file(index_file_of(theme, index.consulted)).value_or(KeyFile{});
    const auto header = file.find("Icon Theme");
    if (header == file.end()) return index;

    // A base folder without the theme stands for all the theme's folders there.
    std::vector<bool> has_theme;
    for (const auto& base : search_.icon_dirs) {
        std::error_code error;
        has_theme.push_back(std::filesystem::is_directory(base / theme, error));
        if (!has_theme.back()) index.consulted.push_back(base / theme);
    }
    const std::vector<std::string> folders = comma_list(text(header->second, "Directories", ""));
    const std::size_t bases = search_.icon_dirs.size();
    // A folder named again adds nothing, as its first listing wins every tie; listing it
    // again would let an index of a few MiB keep the lookup busy for minutes.
    std::set<std::string_view> listed;
    for (std::size_t f = 0; f < folders.size(); ++f) {
        const auto properties = file.find(folders[f]);
        if (properties == file.end() || !listed.insert(folders[f]).second) continue;
        for (std::size_t b = 0; b < bases; ++b) {
            if (!has_theme[b]) continue;
            const auto folder = search_.icon_dirs[b] / theme / folders[f];
            index.consulted.push_back(folder);
            std::error_code error;
            // A folder that cannot be listed, or an error partway through listing it, ends only
            // that folder's scan.
            for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
                 entry.increment(error)) {
                const auto& path = entry->path();
                const auto extension = std::find(image_extensions.begin(), image_extensions.end(), path.extension().string());
                if (extension == image_extensions.end()) continue;
                // With 2 base folders and 3 extensions, the second listed folder in the first base
                // with the first extension gets order (1*2+0)*3+0 = 6.
                const std::size_t order = (f * bases + b) * image_extensions.size() +
                                          static_cast<std::size_t>(extension - image_extensions.begin());
                const Found candidate{fit_in_folder(properties->second, path, side_), order, path};
                auto [slot, added] = index.icons.emplace(path.stem().string(), candidate);
                // A candidate replaces the stored file only when its fit is better, or the fit is
                // equal and its order is lower.
                if (!added && std::tie(candidate.fit, order) < std::tie(slot->second.fit, slot->second.order))
                    slot->second = candidate;
            }
        }
    }
    return index;
}

}  // namespace tavilune
