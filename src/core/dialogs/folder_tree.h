#pragma once

#include <string>
#include <vector>

namespace tavilune {

// A row of the icon picker's folder list: the folders from the volume's top down to the open
// one, each a level deeper, then the open one's subfolders one level below it.
struct FolderRow {
    enum class Kind { open, closed };

    std::string name;
    int depth = 0;
    std::string path;
    Kind kind = Kind::closed;

    bool operator==(const FolderRow&) const = default;
};

struct FolderTree {
    std::vector<FolderRow> rows;
    // The row of the open folder.
    std::size_t open_row = 0;
};

// The rows for `path` inside `top` (a volume's top folder, such as "/" or "C:\"), with the
// open folder's `subfolders` in the order given. A path outside `top` opens `top` itself;
// empty parts of the path ("a//b", a trailing separator) name no folder.
FolderTree folder_tree(const std::string& top, const std::string& path, const std::vector<std::string>& subfolders,
                       char separator);

}  // namespace tavilune
