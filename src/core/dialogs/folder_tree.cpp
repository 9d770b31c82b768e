/*
 * Splits what follows `top` in `path` at each separator into one row per named folder, each a
 * level deeper, then opens the last row and lists `subfolders` below it: top "/" and path
 * "/usr/lib" give "/" at 0, "usr" at 1, "lib" at 2, open_row 2, subfolders at 3.
 */
#include "core/dialogs/folder_tree.h"

#include "core/dialogs/icon_picker_state.h"

namespace tavilune {

namespace {

// "/media/stick2" does not lie inside "/media/stick".
bool lies_inside(const std::string& path, const std::string& top, char separator) {
    if (!path.starts_with(top)) return false;
    // A top that already ends in the separator, such as "/", needs no separator after it.
    return top.ends_with(separator) || path.size() == top.size() || path[top.size()] == separator;
}

}  // namespace

FolderTree folder_tree(const std::string& top, const std::string& path, const std::vector<std::string>& subfolders,
                       char separator) {
    FolderTree tree;
    tree.rows.push_back({top, 0, top, FolderRow::Kind::open});
    std::string folder = top;
    int depth = 0;
    if (lies_inside(path, top, separator)) {
        const std::string inside = path.substr(top.size());
        std::size_t start = 0;
        while (start <= inside.size()) {
            std::size_t end = inside.find(separator, start);
            if (end == std::string::npos) end = inside.size();
            if (end > start) {
                const std::string name = inside.substr(start, end - start);
                folder = joined_path(folder, name, separator);
                tree.rows.push_back({name, ++depth, folder, FolderRow::Kind::open});
            }
            start = end + 1;
        }
    }
    // A path equal to `top` or outside it leaves only the top row, so row 0 is the open one.
    tree.open_row = tree.rows.size() - 1;
    for (const std::string& name : subfolders)
        tree.rows.push_back({name, depth + 1, joined_path(folder, name, separator), FolderRow::Kind::closed});
    return tree;
}

}  // namespace tavilune
